#pragma once
// PlayScene: the harness of the gameplay tests. A world stepped at a fixed frame time with every
// area's types registered, a project container (its bus with the level records, the StorageManager
// over an in-memory preferences store) and a scene container with the game's LevelInstaller (the
// game records and the gameplay's bindings), a scripted pointer, templates made in code, and a log
// of the signals fired.
//
//   test::PlayScene s;
//   auto& go = s.Dormant("Player"); go.AddComponent<...>(); s.Live(go);   // injected, then awake
//   s.Pointer().Press({0, 0}); s.t.Frame();
//   s.Count("LevelFailSignal");
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analytics/bootstrap/AnalyticsInstaller.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/ScriptedPointer.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "feedback/sounds/SoundManager.h"
#include "feedback/sounds/SoundPlayerInstaller.h"
#include "framework/installers/LevelInstaller.h"
#include "framework/settings/GameConfig.h"
#include "framework/settings/GameSettings.h"
#include "framework/signals/FareboltSignals.h"
#include "framework/signals/LevelSignals.h"
#include "framework/signals/SignalBusInstaller.h"
#include "framework/storage/StorageManager.h"
#include "game/GameTypes.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace test {

class PlayScene {
 public:
  explicit PlayScene(float frameDt = 1.0f / 60.0f) : t(frameDt) {
    Farebolt::RegisterGameTypes(World().Module<engine::Assets>().Types());
    DeclareLevelRecords(Qorvex::SignalBusInstaller::Install(project));
    project.BindInstance(storage);
    // What the level's analytics reporter is given in the game: the settings and the publisher's
    // manager, its event log in a folder of the test's own.
    project.Bind<Qorvex::GameSettings>().FromInstance(std::make_shared<Qorvex::GameSettings>());
    project.BindInstance(engine::DataFolder(data_.Path()));
    Tervalo::Analytics::Bootstrap::AnalyticsInstaller analytics;
    project.Install(analytics);
    project.Start();
    storage.Construct(project.Resolve<engine::signals::SignalBus>(), preferences);
    Qorvex::LevelInstaller level;
    level.gameConfig = std::make_shared<const Qorvex::GameConfig>();
    scene.Install(level);
    Qorvex::SoundPlayerInstaller sounds;  // plain players
    scene.Install(sounds);
    scene.Start();
    bus = &scene.Resolve<engine::signals::SignalBus>();
    engine::GameObject& manager = Dormant("Sounds");
    manager.AddComponent<Qorvex::Sounds::SoundManager>();
    Live(manager);
    engine::signals::SignalBus::SetTap({&PlayScene::Seen, this});
  }
  ~PlayScene() {
    engine::signals::SignalBus::SetTap({});
    templates_.clear();
    std::vector<engine::Scene*> scenes;
    for (const auto& s : World().Scenes()) scenes.push_back(s.get());
    for (engine::Scene* s : scenes) World().UnloadScene(*s);
  }

  engine::World& World() { return t.World(); }
  engine::ScriptedPointer& Pointer() {
    if (!pointer_) pointer_ = &World().Module<engine::Input>().UseSource<engine::ScriptedPointer>();
    return *pointer_;
  }
  void Hold() { Pointer().Press({540, 960}); }
  void Release() { Pointer().Release(); }

  engine::GameObject& Dormant(const std::string& name, engine::Transform* parent = nullptr) {
    return World().CreateObject(name, {.parent = parent, .dormant = true});
  }
  engine::GameObject& Live(engine::GameObject& root) {
    scene.InjectGameObject(root);
    World().Awaken(root);
    return root;
  }
  // A template whose original is a dormant object named `name`, for the test to fill.
  std::pair<std::shared_ptr<const engine::Template>, engine::GameObject*> MakeTemplate(
      const std::string& name) {
    engine::GameObject& original = World().CreateObject(name, {.dormant = true});
    auto made = std::make_shared<const engine::Template>("templates/" + name, original);
    templates_.push_back(made);
    return {made, &original};
  }

  // Signals fired since the start (or the last ClearSignals), by their content names.
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& s : fired) n += s.name == name;
    return n;
  }
  void ClearSignals() { fired.clear(); }

  struct Fired {
    std::string name;
    std::int64_t frame;
  };

  TempFolder data_;
  TestWorld t;
  engine::Preferences preferences;
  engine::di::Container project{t.World()};
  engine::di::Container scene{project};
  Qorvex::StorageManager storage;
  engine::signals::SignalBus* bus = nullptr;
  std::vector<Fired> fired;

 private:
  static void DeclareLevelRecords(engine::signals::SignalBus& b) {
    using engine::signals::SubscriberPolicy;
    b.DeclareSignal<Qorvex::LevelLoadSignal>(SubscriberPolicy::Optional);
    b.DeclareSignal<Qorvex::LevelStartSignal>(SubscriberPolicy::Optional);
    b.DeclareSignal<Qorvex::LevelCompleteSignal>(SubscriberPolicy::Optional);
    b.DeclareSignal<Qorvex::LevelFailSignal>(SubscriberPolicy::Optional);
    b.DeclareSignal<Qorvex::ProgressUpdateSignal>(SubscriberPolicy::Optional);
    b.DeclareSignal<Qorvex::ScoreUpdateSignal>(SubscriberPolicy::Optional);
    b.DeclareSignal<Qorvex::CrossedWinSignal>(SubscriberPolicy::Optional);
  }
  static void Seen(void* self, const std::type_info& type, const void*) {
    auto& s = *static_cast<PlayScene*>(self);
    const auto* info = s.World().Module<engine::Assets>().Types().Find(std::type_index(type));
    s.fired.push_back({info ? info->Name() : type.name(), s.World().GetTime().FrameCount()});
  }

  engine::ScriptedPointer* pointer_ = nullptr;
  std::vector<std::shared_ptr<const engine::Template>> templates_;
};

}  // namespace test
