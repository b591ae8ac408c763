#pragma once
// The sound tests' world: frames of 0.25 s (exact in binary, so the frame a sound ends in is known),
// no audio device, a content folder holding the sound player template and the installer asset, and
// a SoundManager injected by a container that ran the SoundPlayerInstaller.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/di/Container.h"
#include "feedback/FeedbackTypes.h"
#include "feedback/sounds/SoundManager.h"
#include "feedback/sounds/SoundPlayerInstaller.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace soundtest {

using Qorvex::SoundPlayerInstaller;
using Qorvex::Sounds::SoundManager;
using Qorvex::Sounds::SoundPlayer;

constexpr float kFrame = 0.25f;

// Silence of the given length: only the length matters to timing.
inline engine::audio::AudioClipPtr Clip(float seconds) {
  constexpr int kRate = 8000;
  return engine::audio::AudioClip::FromSamples("clip", kRate, 1,
                                               std::vector<float>(static_cast<std::size_t>(seconds * kRate)));
}

class SoundFixture : public ::testing::Test {
 protected:
  SoundFixture() {
    t.World().Module<engine::audio::AudioDevice>().Open(engine::audio::AudioOutput::None());
    auto& assets = t.World().Module<engine::Assets>();
    assets.Root().SetFolder(content.Path());
    Qorvex::RegisterFeedbackTypes(assets.Types());
    std::filesystem::create_directories(content / "templates");
    test::WriteFile(content / "templates" / "SoundPlayer.json", R"({"name": "SoundPlayer", "components": [
      {"type": "AudioSource", "id": "speaker", "spatialBlend": 1},
      {"type": "SoundPlayer", "source": "speaker"}]})");
    std::filesystem::create_directories(content / "settings");
    test::WriteFile(
        content / "settings" / "SoundPlayerInstaller.json",
        R"({"type": "SoundPlayerInstaller", "soundPlayerTemplate": "templates/SoundPlayer", "poolSize": 20})");
    auto asset = assets.Load<SoundPlayerInstaller>("settings/SoundPlayerInstaller");
    EXPECT_NE(asset, nullptr);
    if (asset) installer = *asset;  // a copy, so that a test may spoil its fields
    EXPECT_NE(installer.soundPlayerTemplate, nullptr);
    t.Frame();  // a frame has passed before the first sound, as in a running game
  }

  // Installs, starts the container and injects the scene's manager.
  SoundManager& Install() {
    manager = &t.Create("Sounds").AddComponent<SoundManager>();
    container.Install(installer);
    container.Start();
    SoundManager& bound = container.Resolve<SoundManager>();
    container.Inject(bound);
    return bound;
  }
  SoundPlayer::Pool& Pool() { return container.Resolve<SoundPlayer::Pool>(); }

  test::TempFolder content;
  test::TestWorld t{kFrame};
  engine::di::Container container{t.World()};
  SoundPlayerInstaller installer;
  SoundManager* manager = nullptr;
};

}  // namespace soundtest
