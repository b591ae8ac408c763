// farebolt: the game's executable. Parses the command line (the runtime's options and scripted
// play's, declared on one parser), builds the application (data folder, preferences, world), and then either
// plays a level (--level N / --scene NAME, through the game's composition in GameSession, optionally with a
// replayed pointer and an events log) or, with neither, boots: the same composition loads the boot
// scene (build index 0 of content/build.json), which plays the splash (not with --skip-splash) and
// hands over to the stored level; a line tells when that level became the active scene.
// Runs headless and prints one summary line; a scripted run also prints its outcome.
#include <chrono>
#include <cstdio>
#include <exception>
#include <limits>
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
#include "engine/platform/OptionParser.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiDump.h"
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

// --dump-ui: the UI as laid out after the last frame.
bool DumpUi(engine::World& world, const engine::CommandLine& options) {
  if (options.dumpUi.empty()) return true;
  std::string error;
  if (engine::ui::WriteUiDump(world, options.dumpUi, error)) return true;
  std::fprintf(stderr, "farebolt: %s\n", error.c_str());
  return false;
}

// --audio-out: a wave file that could not be written whole makes the run a failure.
bool AudioWritten(const engine::Application& app) {
  if (app.OutputFailure().empty()) return true;
  std::fprintf(stderr, "farebolt: %s\n", app.OutputFailure().c_str());
  return false;
}

// A scene that could not be loaded makes the run a failure, named on stderr.
int ExitForLoadFailure(const Farebolt::Session::GameSession& session, int otherwise = 0) {
  if (!session.LoadFailure()) return otherwise;
  std::fprintf(stderr, "farebolt: %s\n", session.LoadFailure()->c_str());
  return 1;
}

// The --set overrides go in before anything is read; once the session has registered the game's
// types, an override naming no record or field is an error.
void AddOverrides(engine::World& world, const Farebolt::Session::PlayOptions& play) {
  for (const engine::SettingsOverride& change : play.overrides)
    world.Module<engine::Assets>().AddOverride(change);
}

bool OverridesKnown(engine::World& world) {
  const std::vector<std::string> problems = world.Module<engine::Assets>().CheckOverrides();
  for (const std::string& problem : problems) std::fprintf(stderr, "farebolt: %s\n", problem.c_str());
  return problems.empty();
}

// Ends the run `steps` steps after the step of the outcome (0: at the end of that step).
void QuitAfter(engine::Application& app, std::int64_t steps) {
  engine::World& world = app.GetWorld();
  const std::int64_t now = world.GetTime().FrameCount();
  // Any count of steps may be asked for: one past counting is never reached.
  const std::int64_t last = steps > std::numeric_limits<std::int64_t>::max() - now
                                ? std::numeric_limits<std::int64_t>::max()
                                : now + steps;
  if (steps == 0) {
    app.RequestQuit();
    return;
  }
  world.AddPhaseHook(engine::FramePhase::EndOfFrame, [&app, &world, last] {
    if (world.GetTime().FrameCount() == last) app.RequestQuit();
  });
}

int RunBoot(engine::CommandLine options, const Farebolt::Session::PlayOptions& play) {
  // Headless runs are bounded by default; a window runs until it is closed.
  if (options.headless && !options.frames && !options.seconds) options.frames = kDefaultFrames;
  engine::Application app(options);
  engine::World& world = app.GetWorld();
  demo::RegisterDemoTypes(world.Module<engine::Assets>().Types());  // the demo scene stays loadable by name
  AddOverrides(world, play);
  Farebolt::Session::GameSession session(world, app.GetPreferences(), app.GetDataFolder());
  session.Compose();
  if (!OverridesKnown(world)) return 2;
  ReportLevelStart(world);
  session.OnLoadFailure([&app](const std::string&) { app.RequestQuit(); });
  app.Start();  // the window and the sound device, before the boot scene loads
  if (!session.Boot(options.skipSplash)) return 1;
  PrintSummary(app.Run());
  if (!DumpUi(world, options) || !AudioWritten(app)) return 1;
  return ExitForLoadFailure(session);
}

int RunScripted(engine::CommandLine options, const Farebolt::Session::PlayOptions& play) {
  if (!options.frames && !options.seconds) options.frames = kDefaultScriptedFrames;
  engine::Application app(options);
  engine::World& world = app.GetWorld();
  demo::RegisterDemoTypes(world.Module<engine::Assets>().Types());  // --scene Demo shows the renderer
  AddOverrides(world, play);
  Farebolt::Session::GameSession session(world, app.GetPreferences(), app.GetDataFolder());
  session.Compose();
  if (!OverridesKnown(world)) return 2;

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
  // The first outcome ends the run, or starts the count of the steps played after it.
  session.OnOutcome(
      [&app, steps = play.afterOutcome.value_or(0)](Qorvex::GameState) { QuitAfter(app, steps); });
  app.Start();  // the window and the sound device, before the level loads (after the replay is in place)
  session.OnLoadFailure([&app](const std::string&) { app.RequestQuit(); });
  const bool loaded = play.level ? session.LoadLevel(*play.level) : session.LoadScene(play.scene);
  if (!loaded) return ExitForLoadFailure(session, 1);

  PrintSummary(app.Run());
  if (!DumpUi(world, options) || !AudioWritten(app)) return 1;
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
  return play.Scripted() ? RunScripted(options, play) : RunBoot(options, play);
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = argc > 0 ? argv[0] : "farebolt";
  engine::CommandLine options;
  Farebolt::Session::PlayOptions play;
  engine::OptionParser parser;
  engine::DeclareCommandLine(parser, options);
  Farebolt::Session::DeclarePlayOptions(parser, play);
  const std::string usage = std::string("usage: ") + program + " [options]\n" + parser.OptionsText();
  std::string error =
      parser.Parse(std::span<const char* const>(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0));
  if (error.empty()) error = Farebolt::Session::CheckPlayOptions(play);
  if (error.empty() && options.headless && !options.screenshot.empty())
    error = "--screenshot needs a window: nothing is drawn with --headless";
  if (!error.empty()) {
    std::fprintf(stderr, "farebolt: %s\n%s", error.c_str(), usage.c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", usage.c_str());
    return 0;
  }
  try {
    return Run(options, play);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "farebolt: %s\n", e.what());
    return 1;
  }
}
