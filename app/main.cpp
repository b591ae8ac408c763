// farebolt: the game's executable. Parses the command line (scripted play's options first, then the
// runtime's), builds the application (data folder, preferences, world), and then either plays a
// level (--level N / --scene NAME, through the game's composition in GameSession, optionally with a
// replayed pointer and an events log) or, with neither, builds the project container and starts at
// the boot scene (build index 0 of content/build.json), printing a line when the first level takes
// over. Prints one summary line at the end; a scripted run also prints its outcome.
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analytics/bootstrap/AnalyticsInstaller.h"
#include "demo/DemoTypes.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/di/SceneContexts.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/reactive/Timers.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/BootGameInstaller.h"
#include "framework/boot/BootOptions.h"
#include "framework/boot/MainSceneInstaller.h"
#include "framework/installers/GameInstaller.h"
#include "framework/installers/SaveDataHapticsSetup.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/GameTypes.h"
#include "gameplay/session/EventsLog.h"
#include "gameplay/session/GameSession.h"
#include "gameplay/session/PlayOptions.h"

namespace {

constexpr std::int64_t kDefaultFrames = 600;           // ten seconds at the fixed 1/60 s
constexpr std::int64_t kDefaultScriptedFrames = 7200;  // two minutes: a level is over well before
const auto kProcessStart = std::chrono::steady_clock::now();

// What every scene of the demo run can be given by injection.
class ProjectInstaller : public engine::di::Installer {
 public:
  ProjectInstaller(engine::Preferences& preferences, const engine::DataFolder& dataFolder)
      : preferences_(preferences), dataFolder_(dataFolder) {}
  void InstallBindings(engine::di::Container& container) override {
    container.BindInstance(preferences_);
    container.BindInstance(dataFolder_);
  }

 private:
  engine::Preferences& preferences_;
  engine::DataFolder dataFolder_;
};

// The boot's measure: when the first scene after the boot scene becomes the active one.
void ReportLevelStart(engine::World& world) {
  auto reported = std::make_shared<bool>(false);
  world.Module<engine::SceneManager>().OnActiveSceneChanged([&world, reported](engine::Scene& next) {
    if (*reported || next.BuildIndex() <= 0) return;
    *reported = true;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
    std::printf(
        "farebolt: scene '%s' active after frame %lld, %.2f s game time, %.3f s since process start\n",
        next.Name().c_str(), static_cast<long long>(world.GetTime().FrameCount()),
        world.GetTime().GameTimePrecise(), wall);
  });
}

void PrintSummary(const engine::RunSummary& summary) {
  std::printf("farebolt: %lld frames, %.2f s game time, %.2f s wall time\n", static_cast<long long>(summary.frames),
              summary.gameTime, summary.wallTime);
}

int RunBoot(engine::CommandLine options) {
  if (!options.frames && !options.seconds) options.frames = kDefaultFrames;
  engine::Application app(options);
  engine::World& world = app.GetWorld();
  Farebolt::RegisterGameTypes(world.Module<engine::Assets>().Types());
  demo::RegisterDemoTypes(world.Module<engine::Assets>().Types());
  engine::Assets& assets = world.Module<engine::Assets>();
  ProjectInstaller project(app.GetPreferences(), app.GetDataFolder());
  auto frameworkAsset = assets.Load<Qorvex::GameInstaller>("settings/GameInstaller");
  auto publisherAsset = assets.Load<Tervalo::Lite::Bootstrap::GameInstaller>("settings/BootGameInstaller");
  auto mainSceneAsset =
      assets.Load<Tervalo::Lite::Bootstrap::MainSceneInstaller>("settings/MainSceneInstaller");
  auto analyticsAsset =
      assets.Load<Tervalo::Analytics::Bootstrap::AnalyticsInstaller>("settings/AnalyticsInstaller");
  if (!frameworkAsset || !publisherAsset || !mainSceneAsset || !analyticsAsset)
    return 1;  // the content loader logged the path
  // Copies: installer assets are shared read-only, and the framework's gets the game's haptics.
  Qorvex::GameInstaller framework = *frameworkAsset;
  framework.UseHapticsSetup(std::make_shared<Qorvex::SaveDataHapticsSetup>(
      world.Module<engine::reactive::Timers>(), app.GetDataFolder()));
  Tervalo::Lite::Bootstrap::GameInstaller publisher = *publisherAsset;
  Tervalo::Lite::Bootstrap::MainSceneInstaller mainScene = *mainSceneAsset;
  Tervalo::Analytics::Bootstrap::AnalyticsInstaller analytics = *analyticsAsset;
  // The boot scene's installers live in the project container: its services outlive the boot scene.
  world.Module<engine::di::SceneContexts>().BuildProject(
      {&project, &framework, &publisher, &mainScene, &analytics});
  world.Module<Tervalo::Lite::Bootstrap::BootOptions>().skipSplash = options.skipSplash;
  ReportLevelStart(world);
  if (!world.Module<engine::SceneManager>().LoadScene(0)) return 1;
  PrintSummary(app.Run());
  return 0;
}

int RunScripted(engine::CommandLine options, const Farebolt::Session::PlayOptions& play) {
  if (!options.frames && !options.seconds) options.frames = kDefaultScriptedFrames;
  engine::Application app(options);
  engine::World& world = app.GetWorld();
  Farebolt::Session::GameSession session(world, app.GetPreferences(), app.GetDataFolder());
  session.Compose();

  Farebolt::Session::EventsLog events(world);
  if (!play.events.empty()) {
    std::string error;
    if (!events.Open(play.events, error)) {
      std::fprintf(stderr, "farebolt: %s\n", error.c_str());
      return 1;
    }
  }
  if (!play.replay.empty()) {
    auto recording = engine::PointerRecording::Load(play.replay);
    if (!recording) {
      std::fprintf(stderr, "farebolt: cannot replay '%s' (see the log line above)\n", play.replay.c_str());
      return 1;
    }
    world.Module<engine::Input>().PlayBack(std::move(*recording));
  }
  session.OnOutcome([&app](Qorvex::GameState) { app.Loop().RequestQuit(); });
  const bool loaded = play.level ? session.LoadLevel(*play.level) : session.LoadScene(play.scene);
  if (!loaded) return 1;

  PrintSummary(app.Run());
  Qorvex::StorageManager& storage = session.Storage();
  std::printf("farebolt: %s, score %d, currency %d, level %d, high score %d\n",
              Farebolt::Session::EventsLog::StateName(static_cast<int>(session.State())), storage.CurrentScore(),
              storage.Currency(), storage.CurrentLevel(), storage.HighScore());
  if (!play.events.empty()) events.WriteEnd(session);
  return 0;
}

int Run(const engine::CommandLine& options, const Farebolt::Session::PlayOptions& play) {
  if (!options.headless)
    std::fprintf(stderr, "farebolt: the desktop front-end is not built yet; running headless\n");
  return play.Scripted() ? RunScripted(options, play) : RunBoot(options);
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = argc > 0 ? argv[0] : "farebolt";
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto play = Farebolt::Session::ExtractPlayOptions(args);
  std::vector<const char*> rest;
  for (const std::string& arg : play.rest) rest.push_back(arg.c_str());
  const auto parsed = engine::ParseCommandLine(std::span<const char* const>(rest.data(), rest.size()));
  const std::string usage = engine::UsageText(program) + Farebolt::Session::PlayUsageText();
  if (!play.Ok() || !parsed.Ok()) {
    std::fprintf(stderr, "farebolt: %s\n%s", (play.Ok() ? parsed.error : play.error).c_str(), usage.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", usage.c_str());
    return 0;
  }
  if ((!play.options.replay.empty() || !play.options.events.empty()) && !play.options.Scripted()) {
    std::fprintf(stderr, "farebolt: --replay and --events need --level or --scene\n%s", usage.c_str());
    return 2;
  }
  try {
    return Run(parsed.options, play.options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "farebolt: %s\n", e.what());
    return 1;
  }
}
