#pragma once
// FrameworkWorld: the harness of the level framework's tests. A world wired as the application
// wires it (scene loads drive the injection containers), with the framework's types registered,
// every log line captured, and a preferences store that is in memory or, given a file, read from
// and saved to it (so a test can stop the "application" and start it again over the same data).
//
//   test::FrameworkWorld w;
//   w.BuildProject(settings);              // GameInstaller + the preferences, as the game does
//   w.MakeKeeper();                        // GameManager and LevelLoader, kept across scene loads
//   w.LoadLevelInCode("1", 1);             // a level scene built in code: LevelInstaller + LevelManager
//   w.Pointer().Press({10, 10}); w.Frame();
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Installer.h"
#include "engine/di/SceneContexts.h"
#include "engine/platform/WorldWiring.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/ScriptedPointer.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "framework/FrameworkTypes.h"
#include "framework/installers/GameInstaller.h"
#include "framework/installers/LevelInstaller.h"
#include "framework/level/GameManager.h"
#include "framework/level/LevelLoader.h"
#include "framework/level/LevelManager.h"
#include "framework/storage/StorageManager.h"

namespace test {

struct FrameworkSettings {
  Qorvex::GameSettings game;
  Qorvex::GeneralSettings general;
};

class FrameworkWorld {
 public:
  explicit FrameworkWorld(std::filesystem::path preferencesFile = {})
      : preferences_(preferencesFile.empty() ? engine::Preferences() : engine::Preferences(preferencesFile)),
        world_(std::make_unique<engine::World>()) {
    engine::WireWorld(*world_, &preferences_);
    Qorvex::RegisterFrameworkTypes(world_->Module<engine::Assets>().Types());
  }
  ~FrameworkWorld() {
    world_.reset();  // objects write while they are destroyed; save after that, as the application does
    preferences_.Save();
  }

  engine::World& World() { return *world_; }
  engine::Preferences& Prefs() { return preferences_; }
  engine::LogCapture& Log() { return log_; }
  engine::di::SceneContexts& Contexts() { return world_->Module<engine::di::SceneContexts>(); }
  engine::ScriptedPointer& Pointer() {
    auto& input = world_->Module<engine::Input>();
    if (!pointer_) pointer_ = &input.UseSource<engine::ScriptedPointer>();
    return *pointer_;
  }
  void Frame() { world_->Step(1.0f / 60.0f); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // Content from tests/framework/data (its build.json: Boot, "1", "2") instead of the game's.
  engine::SceneManager& UseTestContent() {
    world_->Module<engine::Assets>().Root().SetFolder(FAREBOLT_SOURCE_DIR "/tests/framework/data");
    return world_->Module<engine::SceneManager>();
  }

  // The project container as the game builds it: the preferences, then GameInstaller.
  engine::di::Container& BuildProject(const FrameworkSettings& settings = {},
                                      std::shared_ptr<Qorvex::IHapticsSetup> haptics = nullptr) {
    Qorvex::GameInstaller installer;
    installer.gameSettings = std::make_shared<const Qorvex::GameSettings>(settings.game);
    installer.generalSettings = std::make_shared<const Qorvex::GeneralSettings>(settings.general);
    installer.UseHapticsSetup(std::move(haptics));
    PreferencesInstaller store(preferences_);
    return Contexts().BuildProject({&store, &installer});
  }
  engine::di::Container& Project() { return Contexts().Project(); }
  Qorvex::StorageManager& Storage() { return Project().Resolve<Qorvex::StorageManager>(); }
  engine::signals::SignalBus& Bus() { return Project().Resolve<engine::signals::SignalBus>(); }

  // "Framework": GameManager and LevelLoader on one object kept across scene loads, injected by
  // the project container before they awake.
  engine::GameObject& MakeKeeper() {
    engine::GameObject& keeper = world_->CreateObject("Framework", {.dormant = true});
    world_->DontDestroyOnLoad(keeper);
    keeper.AddComponent<Qorvex::GameManager>();
    keeper.AddComponent<Qorvex::LevelLoader>();
    Project().InjectGameObject(keeper);
    world_->Awaken(keeper);
    return keeper;
  }
  Qorvex::GameManager& Game() { return Project().Resolve<Qorvex::GameManager>(); }
  Qorvex::LevelLoader& Loader() { return Project().Resolve<Qorvex::LevelLoader>(); }

  // A level scene made in code, loaded the way the scene manager loads one: built dormant, its
  // container installed and its components injected, then awakened as the active scene.
  // `extra` adds objects or installers to the scene before it is built.
  engine::Scene& LoadLevelInCode(const char* name, int buildIndex,
                                 const std::function<void(engine::Scene&)>& extra = {}) {
    engine::Scene& scene = world_->CreateScene(name, buildIndex);
    engine::GameObject& level = world_->CreateObject("Level", {.scene = &scene, .dormant = true});
    AddLevelInstaller(level);
    if (extra) extra(scene);
    level.AddComponent<Qorvex::LevelManager>();
    Contexts().SceneBuilt(scene);
    world_->ActivateScene(scene, true);
    Contexts().SceneActivated(scene);
    return scene;
  }
  static Qorvex::LevelInstaller& AddLevelInstaller(engine::GameObject& object) {
    auto& installer = object.AddComponent<Qorvex::LevelInstaller>();
    installer.gameConfig = std::make_shared<const Qorvex::GameConfig>();
    return installer;
  }
  Qorvex::LevelManager* Level() { return world_->FindObjectOfType<Qorvex::LevelManager>(true); }

 private:
  class PreferencesInstaller : public engine::di::Installer {
   public:
    explicit PreferencesInstaller(engine::Preferences& store) : store_(store) {}
    void InstallBindings(engine::di::Container& c) override { c.BindInstance(store_); }

   private:
    engine::Preferences& store_;
  };

  engine::LogCapture log_;  // first: records what the world logs while it is torn down
  engine::Preferences preferences_;
  std::unique_ptr<engine::World> world_;
  engine::ScriptedPointer* pointer_ = nullptr;
};

}  // namespace test
