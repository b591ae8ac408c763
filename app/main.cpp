// farebolt: the game's executable. Parses the command line, builds the application (data folder,
// preferences, world), composes the project container (the application's bindings, then the game's
// installer asset settings/GameInstaller), loads the first scene of content/build.json, runs it and
// prints one summary line. Until the game's scenes exist that is the demo scene (app/demo,
// content/scenes/Demo.json); until the desktop front-end exists every run is headless.
#include <cstdio>
#include <exception>
#include <span>

#include "demo/DemoTypes.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/di/SceneContexts.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "framework/installers/GameInstaller.h"
#include "gameplay/GameTypes.h"

namespace {

constexpr std::int64_t kDefaultFrames = 600;  // ten seconds at the fixed 1/60 s
constexpr const char* kGameInstaller = "settings/GameInstaller";

// What every scene of the run can be given by injection from the application: its preferences and
// its data folder (the game's installer keeps the haptics' save file there).
class ProjectInstaller : public engine::di::Installer {
 public:
  ProjectInstaller(engine::Preferences& preferences, engine::DataFolder folder)
      : preferences_(preferences), folder_(std::move(folder)) {}
  void InstallBindings(engine::di::Container& container) override {
    container.BindInstance(preferences_);
    container.BindInstance(folder_);
  }

 private:
  engine::Preferences& preferences_;
  engine::DataFolder folder_;
};

int Run(engine::CommandLine options) {
  if (!options.headless)
    std::fprintf(stderr, "farebolt: the desktop front-end is not built yet; running headless\n");
  if (!options.frames && !options.seconds) options.frames = kDefaultFrames;

  engine::Application app(options);
  engine::World& world = app.GetWorld();
  Farebolt::RegisterGameTypes(world.Module<engine::Assets>().Types());
  demo::RegisterDemoTypes(world.Module<engine::Assets>().Types());
  ProjectInstaller project(app.GetPreferences(), app.GetDataFolder());
  // The game's composition: its installer asset, after what the application binds.
  const auto game = world.Module<engine::Assets>().Load<Qorvex::GameInstaller>(kGameInstaller);
  if (!game) return 1;
  world.Module<engine::di::SceneContexts>().BuildProject(
      {&project, const_cast<Qorvex::GameInstaller*>(game.get())});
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
