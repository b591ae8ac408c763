// farebolt: the game's executable. Parses the command line (scripted play's options first, then the
// runtime's), builds the application (data folder, preferences, world), and then either plays a
// level (--level N / --scene NAME, through the game's composition in GameSession, optionally with a
// replayed pointer and an events log) or, with neither, boots: the same composition loads the boot
// scene (build index 0 of content/build.json), which plays the splash (not with --skip-splash) and
// hands over to the stored level; a line tells when that level became the active scene.
// Runs headless and prints one summary line; a scripted run also prints its outcome.
#include <chrono>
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
#include "engine/di/SceneContexts.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "engine/scene/SceneManager.h"
#include "framework/storage/StorageManager.h"
#include "game/GameTypes.h"
#include "game/session/EventsLog.h"
#include "game/session/GameSession.h"
#include "game/session/PlayOptions.h"
#include "game/session/WorldDigest.h"

namespace {

constexpr std::int64_t kDefaultFrames = 600;           // ten seconds at the fixed 1/60 s
constexpr std::int64_t kDefaultScriptedFrames = 7200;  // two minutes: a level is over well before
const auto kProcessStart = std::chrono::steady_clock::now();

void PrintSummary(const engine::RunSummary& summary) {
  std::printf("farebolt: %lld frames, %.2f s game time, %.2f s wall time\n",
              static_cast<long long>(summary.frames), summary.gameTime, summary.wallTime);
}

// The boot's measure: when the first scene after the boot scene becomes the active one.
void ReportLevelStart(engine::World& world) {
  world.Module<engine::SceneManager>().OnActiveSceneChanged(
      [&world, reported = false](engine::Scene& next) mutable {
        if (reported || next.BuildIndex() <= 0) return;
        reported = true;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
        std::printf(
            "farebolt: scene '%s' active after frame %lld, %.2f s game time, %.3f s since process start\n",
            next.Name().c_str(), static_cast<long long>(world.GetTime().FrameCount()),
            world.GetTime().GameTimePrecise(), wall);
      });
}

// A scene that could not be loaded makes the run a failure, named on stderr.
int ExitForLoadFailure(const Farebolt::Session::GameSession& session, int otherwise = 0) {
  if (!session.LoadFailure()) return otherwise;
  std::fprintf(stderr, "farebolt: %s\n", session.LoadFailure()->c_str());
  return 1;
}

int RunBoot(engine::CommandLine options) {
  // Headless runs are bounded by default; a window runs until it is closed.
  if (options.headless && !options.frames && !options.seconds) options.frames = kDefaultFrames;
  engine::Application app(options);
  engine::World& world = app.GetWorld();
  demo::RegisterDemoTypes(world.Module<engine::Assets>().Types());  // the demo scene stays loadable by name
  Farebolt::Session::GameSession session(world, app.GetPreferences(), app.GetDataFolder());
  session.Compose();
  ReportLevelStart(world);
  session.OnLoadFailure([&app](const std::string&) { app.Loop().RequestQuit(); });
  if (!session.Boot(options.skipSplash)) return 1;
  PrintSummary(app.Run());
  return ExitForLoadFailure(session);
}

int RunScripted(engine::CommandLine options, const Farebolt::Session::PlayOptions& play) {
  if (!options.frames && !options.seconds) options.frames = kDefaultScriptedFrames;
  engine::Application app(options);
  engine::World& world = app.GetWorld();
  demo::RegisterDemoTypes(world.Module<engine::Assets>().Types());  // --scene Demo shows the renderer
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
  session.OnLoadFailure([&app](const std::string&) { app.Loop().RequestQuit(); });
  const bool loaded = play.level ? session.LoadLevel(*play.level) : session.LoadScene(play.scene);
  if (!loaded) return ExitForLoadFailure(session, 1);

  PrintSummary(app.Run());
  if (session.LoadFailure()) return ExitForLoadFailure(session);
  // The outcome as heard, as in the events log's end line: an instant restart may have reloaded a
  // failed level within its last frame.
  Qorvex::StorageManager& storage = session.Storage();
  const auto outcome = session.Outcome();
  std::printf("farebolt: %s, score %d, currency %d, level %d, high score %d\n",
              Farebolt::Session::EventsLog::StateName(static_cast<int>(outcome ? *outcome : session.State())),
              outcome ? session.OutcomeScore() : storage.CurrentScore(), storage.Currency(),
              storage.CurrentLevel(), storage.HighScore());
  if (std::string error; !play.events.empty() && !events.WriteEnd(session, error)) {
    std::fprintf(stderr, "farebolt: %s\n", error.c_str());
    return 1;
  }
  if (play.hash)
    std::printf("farebolt: hash %s\n",
                Farebolt::Session::WorldDigest(world, app.GetPreferences(), app.GetDataFolder()).c_str());
  return 0;
}

int Run(const engine::CommandLine& options, const Farebolt::Session::PlayOptions& play) {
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
