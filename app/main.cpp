// farebolt: the game's executable. Parses the command line, builds the application (data folder,
// preferences, world) and the project container, loads the boot scene (build index 0 of
// content/build.json), runs it and prints a line when the first level scene takes over and one
// summary line at the end. Until the game's level scenes exist level 1 is the demo scene (app/demo,
// content/scenes/Demo.json); until the desktop front-end exists every run is headless.
#include <chrono>
#include <cstdio>
#include <exception>
#include <span>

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
#include "gameplay/GameTypes.h"

namespace {

constexpr std::int64_t kDefaultFrames = 600;  // ten seconds at the fixed 1/60 s
const auto kProcessStart = std::chrono::steady_clock::now();

// What every scene of the run can be given by injection.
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

int Run(engine::CommandLine options) {
  if (!options.headless)
    std::fprintf(stderr, "farebolt: the desktop front-end is not built yet; running headless\n");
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
  const engine::RunSummary summary = app.Run();
  std::printf("farebolt: %lld frames, %.2f s game time, %.2f s wall time\n",
              static_cast<long long>(summary.frames), summary.gameTime, summary.wallTime);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = argc > 0 ? argv[0] : "farebolt";
  const auto parsed = engine::ParseCommandLine(
      std::span<const char* const>(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0));
  if (!parsed.Ok()) {
    std::fprintf(stderr, "farebolt: %s\n%s", parsed.error.c_str(), engine::UsageText(program).c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", engine::UsageText(program).c_str());
    return 0;
  }
  try {
    return Run(parsed.options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "farebolt: %s\n", e.what());
    return 1;
  }
}
