#include "gameplay/session/GameSession.h"

#include <memory>
#include <stdexcept>

#include "analytics/bootstrap/AnalyticsInstaller.h"
#include "analytics/bootstrap/AnalyticsStartWithoutBoot.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/di/SceneContexts.h"
#include "engine/reactive/Timers.h"
#include "engine/scene/SceneManager.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/Preferences.h"
#include "framework/boot/BootGameInstaller.h"
#include "framework/boot/BootOptions.h"
#include "framework/boot/MainSceneInstaller.h"
#include "framework/installers/GameInstaller.h"
#include "framework/installers/SaveDataHapticsSetup.h"
#include "framework/level/GameManager.h"
#include "framework/level/LevelLoader.h"
#include "framework/level/LevelManager.h"
#include "framework/settings/GeneralSettings.h"
#include "framework/signals/LevelSignals.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/GameTypes.h"

namespace Farebolt::Session {
namespace {

constexpr std::string_view kUiScene = "UI";
constexpr int kBootScene = 0;

// What every scene of the run can be given by injection beside the framework's services.
class PreferencesInstaller : public engine::di::Installer {
 public:
  PreferencesInstaller(engine::Preferences& preferences, const engine::DataFolder& dataFolder)
      : preferences_(preferences), dataFolder_(dataFolder) {}
  void InstallBindings(engine::di::Container& container) override {
    container.BindInstance(preferences_);
    container.BindInstance(
        engine::DataFolder(dataFolder_));  // a copy the container owns: this installer goes
  }

 private:
  engine::Preferences& preferences_;
  engine::DataFolder dataFolder_;
};

// A copy of the installer asset at `path`, or a new installer (logged) when the content has none.
template <class T>
T InstallerFrom(engine::Assets& assets, const char* path) {
  if (auto asset = assets.Load<T>(path)) return *asset;
  engine::Log::Error("GameSession: no {} asset; composing with a new installer's defaults", path);
  return T{};
}

}  // namespace

GameSession::GameSession(engine::World& world, engine::Preferences& preferences,
                         engine::DataFolder dataFolder)
    : world_(world), preferences_(preferences), dataFolder_(std::move(dataFolder)) {}

GameSession::~GameSession() {
  if (uiHook_) world_.Module<engine::SceneManager>().RemoveHook(*uiHook_);
}

void GameSession::Compose() {
  if (composed_)
    throw std::logic_error("GameSession::Compose: the session is composed already; compose once");
  composed_ = true;
  auto& assets = world_.Module<engine::Assets>();
  RegisterGameTypes(assets.Types());

  auto installer = InstallerFrom<Qorvex::GameInstaller>(assets, "settings/GameInstaller");
  installer.UseHapticsSetup(
      std::make_shared<Qorvex::SaveDataHapticsSetup>(world_.Module<engine::reactive::Timers>(), dataFolder_));
  // The boot scene's installers go into the project container too: the save system, the scene loader
  // binding and the publisher's analytics manager must outlive the boot scene.
  auto saves = InstallerFrom<Tervalo::Lite::Bootstrap::GameInstaller>(assets, "settings/BootGameInstaller");
  auto mainScene =
      InstallerFrom<Tervalo::Lite::Bootstrap::MainSceneInstaller>(assets, "settings/MainSceneInstaller");
  auto analytics =
      InstallerFrom<Tervalo::Analytics::Bootstrap::AnalyticsInstaller>(assets, "settings/AnalyticsInstaller");
  PreferencesInstaller preferences(preferences_, dataFolder_);
  engine::di::Container& project = world_.Module<engine::di::SceneContexts>().BuildProject(
      {&preferences, &installer, &saves, &mainScene, &analytics});

  // GameManager and LevelLoader outlive the level scenes: the loader must hear the next-level
  // request fired in a level, and the manager keeps its once-per-run flags.
  engine::GameObject& keeper = world_.CreateObject("Framework", {.dormant = true});
  world_.DontDestroyOnLoad(keeper);
  keeper.AddComponent<Qorvex::GameManager>();
  keeper.AddComponent<Qorvex::LevelLoader>();
  project.InjectGameObject(keeper);
  world_.Awaken(keeper);

  auto& bus = project.Resolve<engine::signals::SignalBus>();
  completeHeard_ = bus.Connect<Qorvex::LevelCompleteSignal>([this] { Heard(Qorvex::GameState::Complete); });
  failHeard_ = bus.Connect<Qorvex::LevelFailSignal>([this] { Heard(Qorvex::GameState::Fail); });
}

void GameSession::Heard(Qorvex::GameState outcome) {
  if (outcome_) return;
  outcome_ = outcome;
  outcomeScore_ = Storage().CurrentScore();
  if (onOutcome_) onOutcome_(outcome);
}

engine::di::Container& GameSession::Project() { return world_.Module<engine::di::SceneContexts>().Project(); }

Qorvex::StorageManager& GameSession::Storage() { return Project().Resolve<Qorvex::StorageManager>(); }

Qorvex::LevelManager* GameSession::Level() const {
  return world_.FindObjectOfType<Qorvex::LevelManager>(true);
}

Qorvex::GameState GameSession::State() const {
  const Qorvex::LevelManager* level = Level();
  return level ? level->State() : Qorvex::GameState::WaitingToStart;
}

bool GameSession::Boot(bool skipSplash) {
  world_.Module<Tervalo::Lite::Bootstrap::BootOptions>().skipSplash = skipSplash;
  world_.Module<engine::audio::AudioDevice>().OpenDefault();  // the device opens now, not in a frame
  // The boot scene's loader replaces it with the level; the shared screens come beside that level.
  if (!uiHook_) {
    uiHook_ = world_.Module<engine::SceneManager>().OnActiveSceneChanged([this](engine::Scene& next) {
      if (uiBesideBoot_ || next.BuildIndex() == kBootScene || next.Name() == kUiScene) return;
      uiBesideBoot_ = true;
      LoadUiBeside();
    });
  }
  return world_.Module<engine::SceneManager>().LoadScene(kBootScene);
}

bool GameSession::LoadLevel(int buildIndex) {
  StartAnalyticsOnce();
  world_.Module<engine::audio::AudioDevice>().OpenDefault();  // the device opens now, not in a frame
  StoreLevelPlayed(buildIndex);
  if (!world_.Module<engine::SceneManager>().LoadScene(buildIndex)) return false;
  LoadUiBeside();
  return true;
}

bool GameSession::LoadScene(std::string_view name) {
  StartAnalyticsOnce();
  world_.Module<engine::audio::AudioDevice>().OpenDefault();  // the device opens now, not in a frame
  StoreLevelPlayed(world_.Module<engine::SceneManager>().Build().IndexOf(name));
  if (!world_.Module<engine::SceneManager>().LoadScene(name)) return false;
  LoadUiBeside();
  return true;
}

// A level played directly has no boot scene to start the analytics when its load begins; the
// session starts them as the boot would, once.
void GameSession::StartAnalyticsOnce() {
  if (analyticsStarted_) return;
  analyticsStarted_ = true;
  Tervalo::Analytics::Bootstrap::StartAnalyticsWithoutBoot(Project());
}

// The level scenes sit at build indexes 1 … totalLevels, level N at index N, and the stored level is
// the one the boot and every screen read. A level started directly becomes the stored level before it
// loads, as if the player had reached it: the screens and the analytics name it, and completing it
// moves on to the next one. Other scenes (a test level, the demo) leave the stored level alone.
void GameSession::StoreLevelPlayed(int buildIndex) {
  const auto* general = Project().TryResolve<Qorvex::GeneralSettings>();
  if (!general || buildIndex < 1 || buildIndex > general->levelSettings.totalLevels) return;
  Storage().SetCurrentLevel(buildIndex);
}

void GameSession::LoadUiBeside() {
  auto& scenes = world_.Module<engine::SceneManager>();
  const engine::BuildList& build = scenes.Build();
  if (build.IndexOf(kUiScene) < 0) return;
  scenes.LoadScene(kUiScene, engine::LoadSceneMode::Additive);
}

}  // namespace Farebolt::Session
