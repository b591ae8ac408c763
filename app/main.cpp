// farebolt: the game's executable. Parses the command line (scripted play's options first, then the
// runtime's), builds the application (data folder, preferences, world), and then either plays a
// level (--level N / --scene NAME, through the game's composition in GameSession, optionally with a
// replayed pointer and an events log) or, with neither, loads the first scene of content/build.json.
// Runs headless and prints one summary line; a scripted run also prints its outcome.
#include <cstdio>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "demo/DemoTypes.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/di/SceneContexts.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "engine/scene/SceneManager.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/GameTypes.h"
#include "gameplay/session/EventsLog.h"
#include "gameplay/session/GameSession.h"
#include "gameplay/session/PlayOptions.h"

namespace {

constexpr std::int64_t kDefaultFrames = 600;            // ten seconds at the fixed 1/60 s
constexpr std::int64_t kDefaultScriptedFrames = 7200;   // two minutes: a level is over well before

// What every scene of the demo run can be given by injection.
class ProjectInstaller : public engine::di::Installer {
 public:
  explicit ProjectInstaller(engine::Preferences& preferences) : preferences_(preferences) {}
  void InstallBindings(engine::di::Container& container) override { container.BindInstance(preferences_); }

 private:
  engine::Preferences& preferences_;
};

void PrintSummary(const engine::RunSummary& summary) {
  std::printf("farebolt: %lld frames, %.2f s game time, %.2f s wall time\n", static_cast<long long>(summary.frames),
              summary.gameTime, summary.wallTime);
}

int RunDemo(engine::CommandLine options) {
  if (!options.frames && !options.seconds) options.frames = kDefaultFrames;
  engine::Application app(options);
  engine::World& world = app.GetWorld();
  Farebolt::RegisterGameTypes(world.Module<engine::Assets>().Types());
  demo::RegisterDemoTypes(world.Module<engine::Assets>().Types());
  ProjectInstaller project(app.GetPreferences());
  world.Module<engine::di::SceneContexts>().BuildProject({&project});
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
  return play.Scripted() ? RunScripted(options, play) : RunDemo(options);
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
