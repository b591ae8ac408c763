#include "gameplay/session/GameSession.h"

#include <memory>
#include <stdexcept>

#include "analytics/bootstrap/AnalyticsInstaller.h"
#include "engine/assets/Assets.h"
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
#include "framework/boot/MainSceneInstaller.h"
#include "framework/installers/GameInstaller.h"
#include "framework/installers/SaveDataHapticsSetup.h"
#include "framework/level/GameManager.h"
#include "framework/level/LevelLoader.h"
#include "framework/level/LevelManager.h"
#include "framework/signals/LevelSignals.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/GameTypes.h"

namespace Farebolt::Session {
namespace {

constexpr std::string_view kUiScene = "UI";

// What every scene of the run can be given by injection beside the installers' services.
class ApplicationInstaller : public engine::di::Installer {
 public:
  // Both are bound by reference: they must outlive the world (the session's own members do).
  ApplicationInstaller(engine::Preferences& preferences, engine::DataFolder& dataFolder)
      : preferences_(preferences), dataFolder_(dataFolder) {}
  void InstallBindings(engine::di::Container& container) override {
    container.BindInstance(preferences_);
    container.BindInstance(dataFolder_);
  }

 private:
  engine::Preferences& preferences_;
  engine::DataFolder& dataFolder_;
};

// A copy of the installer asset at `path` (installer assets are shared read-only, and some get
// run-time parts), or a new installer's defaults after one log line.
template <class T>
T InstallerCopy(engine::Assets& assets, std::string_view path) {
  if (auto asset = assets.Load<T>(path)) return *asset;
  engine::Log::Error("GameSession: no installer asset '{}'; composing with a new installer's defaults", path);
  return T{};
}

}  // namespace

GameSession::GameSession(engine::World& world, engine::Preferences& preferences,
                         engine::DataFolder dataFolder)
    : world_(world), preferences_(preferences), dataFolder_(std::move(dataFolder)) {}

GameSession::~GameSession() = default;

void GameSession::Compose(Start start) {
  if (composed_)
    throw std::logic_error("GameSession::Compose: the session is composed already; compose once");
  composed_ = true;
  auto& assets = world_.Module<engine::Assets>();
  RegisterGameTypes(assets.Types());

  // The boot scene's installers live in the project container too: their services (the save
  // system, the analytics) outlive the boot scene, and a level started directly needs them as well.
  ApplicationInstaller application(preferences_, dataFolder_);
  auto framework = InstallerCopy<Qorvex::GameInstaller>(assets, "settings/GameInstaller");
  framework.UseHapticsSetup(
      std::make_shared<Qorvex::SaveDataHapticsSetup>(world_.Module<engine::reactive::Timers>(), dataFolder_));
  auto publisher =
      InstallerCopy<Tervalo::Lite::Bootstrap::GameInstaller>(assets, "settings/BootGameInstaller");
  auto mainScene =
      InstallerCopy<Tervalo::Lite::Bootstrap::MainSceneInstaller>(assets, "settings/MainSceneInstaller");
  auto analytics =
      InstallerCopy<Tervalo::Analytics::Bootstrap::AnalyticsInstaller>(assets, "settings/AnalyticsInstaller");
  engine::di::Container& project = world_.Module<engine::di::SceneContexts>().BuildProject(
      {&application, &framework, &publisher, &mainScene, &analytics});

  auto& bus = project.Resolve<engine::signals::SignalBus>();
  completeHeard_ = bus.Connect<Qorvex::LevelCompleteSignal>([this] { Heard(Qorvex::GameState::Complete); });
  failHeard_ = bus.Connect<Qorvex::LevelFailSignal>([this] { Heard(Qorvex::GameState::Fail); });
  if (start == Start::Boot) return;

  // GameManager and LevelLoader outlive the level scenes: the loader must hear the next-level
  // request fired in a level, and the manager keeps its once-per-run flags.
  engine::GameObject& keeper = world_.CreateObject("Framework", {.dormant = true});
  world_.DontDestroyOnLoad(keeper);
  keeper.AddComponent<Qorvex::GameManager>();
  keeper.AddComponent<Qorvex::LevelLoader>();
  project.InjectGameObject(keeper);
  world_.Awaken(keeper);
}

void GameSession::Heard(Qorvex::GameState outcome) {
  if (outcome_) return;
  outcome_ = outcome;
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

bool GameSession::LoadLevel(int buildIndex) {
  if (!world_.Module<engine::SceneManager>().LoadScene(buildIndex)) return false;
  LoadUiBeside();
  return true;
}

bool GameSession::LoadScene(std::string_view name) {
  if (!world_.Module<engine::SceneManager>().LoadScene(name)) return false;
  LoadUiBeside();
  return true;
}

void GameSession::LoadUiBeside() {
  auto& scenes = world_.Module<engine::SceneManager>();
  const engine::BuildList& build = scenes.Build();
  if (build.IndexOf(kUiScene) < 0) return;
  scenes.LoadScene(kUiScene, engine::LoadSceneMode::Additive);
}

}  // namespace Farebolt::Session
