#pragma once
// A recording sound manager for the gameplay tests: a real SoundManager whose pool hands out
// RecordingSoundPlayers. Each one notes what it was asked to play (clip name, position, volume,
// pitch) in a log and gives itself back to the pool at once, so no audio device is needed.
//   RecordingSounds sounds(world, contentFolder);   // registers the player type, installs the pool
//   sounds.Manager().Spawn(clip, {1, 2, 3});
//   sounds.Played()  ->  {{"clip", {1, 2, 3}, 1, 1}}
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "feedback/sounds/SoundManager.h"
#include "feedback/sounds/SoundPlayer.h"
#include "feedback/sounds/SoundPlayerInstaller.h"
#include "support/TempFolder.h"

namespace playtest {

struct PlayedSound {
  std::string clip;
  engine::Vector3 position{0.0f};
  float volume = 0.0f;
  float pitch = 0.0f;
  bool operator==(const PlayedSound&) const = default;
};

inline std::vector<PlayedSound>& SoundLog() {
  static std::vector<PlayedSound> log;
  return log;
}

class RecordingSoundPlayer : public Qorvex::Sounds::SoundPlayer {
 public:
  using SoundPlayer::Initialization;
  void Initialization(engine::audio::AudioClipPtr clip, engine::Vector3 startPos, float volume, float pitch,
                      Callback onComplete) override {
    SoundLog().push_back({clip ? clip->Name() : std::string(), startPos, volume, pitch});
    if (onComplete) onComplete();
  }
};

class RecordingSounds {
 public:
  // `types` must not hold RecordingSoundPlayer yet; the feedback area's types must be in it.
  RecordingSounds(engine::World& world, const std::filesystem::path& content) : container_(world) {
    SoundLog().clear();
    auto& assets = world.Module<engine::Assets>();
    if (!assets.Types().Find("RecordingSoundPlayer"))
      assets.Types()
          .Component<RecordingSoundPlayer>("RecordingSoundPlayer")
          .Base<Qorvex::Sounds::SoundPlayer>();
    std::filesystem::create_directories(content / "templates");
    test::WriteFile(content / "templates" / "RecordingSoundPlayer.json",
                    R"({"name": "Speaker", "components": [{"type": "RecordingSoundPlayer"}]})");
    Qorvex::SoundPlayerInstaller installer;
    installer.soundPlayerTemplate = assets.Load<engine::Template>("templates/RecordingSoundPlayer");
    manager_ = &world.CreateObject("Sounds").AddComponent<Qorvex::Sounds::SoundManager>();
    container_.Install(installer);
    container_.Start();
    container_.Inject(container_.Resolve<Qorvex::Sounds::SoundManager>());
  }

  Qorvex::Sounds::SoundManager& Manager() { return *manager_; }
  const std::vector<PlayedSound>& Played() const { return SoundLog(); }

 private:
  engine::di::Container container_;
  Qorvex::Sounds::SoundManager* manager_ = nullptr;
};

}  // namespace playtest
