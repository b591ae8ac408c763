#include "tools/bot/LevelBot.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/ScriptedPointer.h"
#include "engine/scene/BuildList.h"
#include "framework/storage/StorageManager.h"
#include "game/session/EventsLog.h"
#include "game/session/GameSession.h"
#include "gameplay/bonus/BonusRunner.h"
#include "gameplay/end/Compartment.h"
#include "gameplay/end/CompartmentSpawner.h"
#include "gameplay/player/PlayerMover.h"
#include "runner/kit/PathRunner.h"
#include "tools/bot/HazardView.h"
#include "tools/bot/RunnerView.h"

namespace Farebolt::Tools {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSteerStep = 0.4f;       // most a drag moves the runner across in one frame
constexpr float kSureChance = 2.5f;      // a way clear this long is taken however hesitant one is
constexpr float kPatience = 8.0f;        // and after waiting this long, the next chance is taken
constexpr float kMoment = 0.5f;          // a hold shorter than this does not end a wait
constexpr float kBraveFor = 3.0f;        // seconds he keeps to that after going on
constexpr float kLookRoundClear = 6.0f;  // a hesitant player stops to look round this far from anything

// The fastest search: from the careful way of looking to ever bolder ones.
struct Boldness {
  float margin, horizon;
  bool blinkingIsShut;
};
constexpr Boldness kBolder[] = {{0.2f, 1.0f, true},  {0.12f, 0.8f, true}, {0.06f, 0.6f, true},
                                {0.2f, 1.0f, false}, {0.1f, 0.7f, false}, {0.03f, 0.5f, false}};
const engine::Vector2 kTouch{540.0f, 960.0f};

// A data folder of the run's own, removed when the run ends.
class ScratchFolder {
 public:
  // mkdtemp overwrites the X's in place, so pattern holds the real folder name afterwards. When it
  // fails path_ stays empty, and the destructor then removes nothing.
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "farebolt-bot-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Hold when walking on keeps clear at least as long as standing still does.
bool CarefulChoice(const HazardView& view, const BotOptions& o) {
  const std::optional<float> hold = view.FirstContact(true, o.horizon, o.margin);
  if (!hold) return true;
  const std::optional<float> wait = view.FirstContact(false, o.horizon, o.margin);
  return wait && *hold >= *wait;
}

// How far the pointer moves this frame to bring the runner to `lane`: the runner follows the drag
// a frame late, so what was asked for last frame is counted as done.
float SteerPixels(const RunnerView& view, float lane, float& pending, float density) {
  const float expected = view.Current() + pending;
  pending = std::clamp(lane - expected, -kSteerStep, kSteerStep);
  return pending / kFrame * density;
}

// A hesitant player sees what the careful one sees (a wider berth left him standing for ever before
// the close calls and the fastest gates), but is slow to make the first touch and slow to go on after
// every wait, lets the first chance go by, and does not trust the way ahead for long: he walks a few
// steps, lets go to look round, and walks on.
BotOptions Hesitant(BotOptions o) {
  o.policy = BotPolicy::Careful;
  o.firstTouch = 3.0f;
  o.hesitation = 0.8f;
  o.chancesLetGo = 1;
  o.stepHold = 1.0f;
  o.stepPause = 1.0f;
  return o;
}

float BoardedMultiplier(engine::World& world) {
  auto* spawner = world.FindObjectOfType<End::CompartmentSpawner>(true);
  auto* compartment = spawner ? spawner->ActiveCompartment() : nullptr;
  return compartment ? compartment->Multiplier() : 0.0f;
}

BotRun PlayOnce(int buildIndex, const BotOptions& options);

BotOptions Bolder(BotOptions o, const Boldness& b) {
  o.policy = BotPolicy::Careful;
  o.margin = b.margin;
  o.horizon = b.horizon;
  o.blinkingIsShut = b.blinkingIsShut;
  o.hesitation = 0.0f;  // prompt: on the moment the way is clear
  return o;
}

// The quickest completed run of the bolder ways of looking (played again to keep its recording);
// the careful run when none completes.
BotRun PlayFastest(int buildIndex, const BotOptions& options) {
  BotOptions search = options;
  search.recording.clear();
  std::optional<BotRun> best;
  const Boldness* chosen = nullptr;
  for (const Boldness& b : kBolder) {
    BotRun run = PlayOnce(buildIndex, Bolder(search, b));
    if (run.kind == "bonus") {  // the runner sets the pace: one steered run says it all
      best = run, chosen = &b;
      break;
    }
    if (run.outcome == "Complete" && (!best || run.gameTime < best->gameTime)) best = run, chosen = &b;
  }
  if (!chosen) chosen = &kBolder[0];
  if (!best || !options.recording.empty()) return PlayOnce(buildIndex, Bolder(options, *chosen));
  return *best;
}

}  // namespace

const char* PolicyName(BotPolicy policy) {
  switch (policy) {
    case BotPolicy::Careful:
      return "careful";
    case BotPolicy::HoldAlways:
      return "naive";
    case BotPolicy::Fastest:
      return "fastest";
    case BotPolicy::Hesitant:
      return "hesitant";
  }
  return "?";
}

BotRun PlayLevel(int buildIndex, const BotOptions& options) {
  if (options.policy == BotPolicy::Fastest) return PlayFastest(buildIndex, options);
  if (options.policy == BotPolicy::Hesitant) return PlayOnce(buildIndex, Hesitant(options));
  return PlayOnce(buildIndex, options);
}

namespace {

BotRun PlayOnce(int buildIndex, const BotOptions& options) {
  BotRun run;
  std::optional<ScratchFolder> scratch;
  if (options.dataDir.empty()) scratch.emplace();
  engine::CommandLine line;
  line.headless = true;
  line.dataDir = scratch ? scratch->Path().string() : options.dataDir.string();
  line.contentDir = options.content.string();
  line.seed = options.seed;
  engine::Application app(line);
  engine::World& world = app.GetWorld();
  Session::GameSession session(world, app.GetPreferences(), app.GetDataFolder());
  session.Compose();
  auto& input = world.Module<engine::Input>();
  auto& pointer = input.UseSource<engine::ScriptedPointer>();
  if (!options.recording.empty()) input.StartRecording();
  if (!session.LoadLevel(buildIndex)) {
    run.outcome = "NoLevel";
    return run;
  }

  run.scene = SceneName(buildIndex, options.content);
  run.margin = options.margin;
  HazardView view(world);
  // The failure is described when it is heard, before an instant restart replaces the level.
  std::string failure;
  if (options.trace)
    session.OnOutcome([&](Qorvex::GameState outcome) {
      if (outcome != Qorvex::GameState::Fail || !view.Observe(0.0f)) return;
      char head[96];
      std::snprintf(head, sizeof head, "frame %lld, %.2f s: failed\n", static_cast<long long>(run.frames),
                    world.GetTime().GameTime());
      failure = head + view.Describe();
    });
  view.SetBlinkingIsShut(options.blinkingIsShut);
  RunnerView runner(world);
  bool bonus = false;  // known once the scene is in: a bonus run has a PathRunner
  const float density = static_cast<float>(input.ScreenWidth()) / 1080.0f;
  engine::Vector2 touch = kTouch;
  float pending = 0.0f;
  const auto started = std::chrono::steady_clock::now();
  const auto limit = static_cast<std::int64_t>(options.maxSeconds / kFrame);
  bool held = false;
  bool pressedOnce = false;
  const auto firstPress = static_cast<std::int64_t>(std::lround(options.firstTouch / kFrame));
  float chanceSince = -1.0f;  // when the way ahead last cleared during a wait
  int chancesLetGo = 0;       // chances gone by during this wait
  float waitStart = 0.0f;     // when this wait began
  float braveUntil = -1.0f;   // until then, looking with the careful margin and letting no chance go by
  BotOptions brave = options;
  brave.margin = std::min(options.margin, HazardView::kMargin);
  brave.chancesLetGo = 0;
  float walkStart = 0.0f;   // when this stretch of walking began
  float lookUntil = -1.0f;  // a look round (between steps) lasts until then; -1: none since the last walk
  while (!session.Outcome() && run.frames < limit) {
    if (run.frames <= firstPress && !bonus)
      bonus = world.FindObjectOfType<Qorvex::Runner::Common::PathRunner>() != nullptr;
    if (bonus) {
      const bool seen = runner.Observe();  // the route is built when the run starts
      if (run.frames == firstPress) {
        pointer.Press(touch);
        held = pressedOnce = true;
      } else if (seen && held && options.policy != BotPolicy::HoldAlways) {
        touch.x += SteerPixels(runner, runner.Lane(options.margin), pending, density);
        pointer.MoveTo(touch);
      }
      world.Step(kFrame);
      ++run.frames;
      continue;
    }
    view.Observe(kFrame);
    const float now = world.GetTime().GameTime();
    if (run.reachedAt < 0.0 && view.Player() && view.Player()->_endReached) run.reachedAt = now;
    // Whoever has waited long enough looks as a careful player does, until he is past it.
    if (!held && pressedOnce && now - waitStart >= kPatience) braveUntil = now + kBraveFor;
    const BotOptions& looks = now < braveUntil ? brave : options;
    bool hold = run.frames >= firstPress;
    if (hold && options.policy == BotPolicy::Careful && !view.Finished()) hold = CarefulChoice(view, looks);
    const bool wanted = hold;
    if (!wanted) lookUntil = -1.0f;  // a look round that found something to wait for is a wait
    // Asked only when it matters: the look ahead is the costly part of a frame.
    const auto standingIsSafe = [&] { return !view.FirstContact(false, looks.horizon, looks.margin); };
    // After a wait, where standing still is safe: slow to take a chance, and a hesitant player lets
    // the first ones go by (unless one lasts long enough to be sure of it). Whoever has waited long
    // enough goes at the next chance, at once. After a look round the way is known to be clear.
    if (hold && !held && pressedOnce && lookUntil < 0.0f && standingIsSafe()) {
      if (chanceSince < 0.0f) chanceSince = now;
      const float open = now - chanceSince;
      const bool patient = now - waitStart < kPatience;
      if (patient && (open < looks.hesitation || (chancesLetGo < looks.chancesLetGo && open < kSureChance)))
        hold = false;
    }
    if (!wanted && chanceSince >= 0.0f) ++chancesLetGo, chanceSince = -1.0f;  // that chance went by
    if (hold) chancesLetGo = 0, chanceSince = -1.0f;
    // Walking a few steps at a time, where standing still is safe; on the board ride nobody stops.
    const bool riding = view.Player() && view.Player()->_powerup;
    bool lookRound = false;
    // He looks round in the open, not in a gateway nor with a walker close by, nor on a walkway.
    if (hold && options.stepHold > 0.0f && !riding && !view.Carried() && !view.Finished() &&
        standingIsSafe() && view.NothingWithin(kLookRoundClear)) {
      if (held && now - walkStart >= options.stepHold) lookUntil = now + options.stepPause;
      lookRound = now < lookUntil;
      if (lookRound) hold = false;
    }
    if (hold && !held) walkStart = now, lookUntil = -1.0f;
    if (hold != held && options.trace) {
      std::printf("frame %lld, %.2f s: %s\n%s", static_cast<long long>(run.frames),
                  world.GetTime().GameTime(), hold ? "hold" : "wait", view.Describe().c_str());
    }
    if (hold != held) {
      if (hold) {
        pointer.Press(kTouch);
        pressedOnce = true;
      } else {
        pointer.Release();
        if (now - walkStart > kMoment) waitStart = now;  // a step taken and taken back goes on waiting
        if (pressedOnce && !lookRound) ++run.waits;
      }
      held = hold;
    }
    world.Step(kFrame);
    ++run.frames;
  }
  if (!failure.empty()) std::printf("%s", failure.c_str());
  run.kind = bonus ? "bonus" : "station";
  run.wallTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  run.gameTime = world.GetTime().GameTime();
  run.outcome =
      session.Outcome() ? Session::EventsLog::StateName(static_cast<int>(*session.Outcome())) : "Timeout";
  run.score = session.Storage().CurrentScore();
  if (bonus) {
    auto* counter = world.FindObjectOfType<Bonus::BonusRunner>();
    run.multiplier = run.outcome == "Complete" && counter ? counter->Multiplier() : 0.0f;
  } else {
    run.multiplier = run.outcome == "Complete" ? BoardedMultiplier(world) : 0.0f;
  }
  if (!options.recording.empty()) run.recorded = input.StopRecording().Save(options.recording);
  return run;
}

}  // namespace

int LevelCount(const std::filesystem::path& content) {
  engine::World world;
  engine::ContentRoot& root = world.Module<engine::Assets>().Root();
  if (!content.empty()) root.SetFolder(content);
  const engine::BuildList build = engine::BuildList::Load(root);
  // Index 0 is not counted, and counting stops at the first mismatch: scenes named boot, 1, 2, 4
  // give 2, because no scene "3" sits at index 3.
  int count = 0;
  while (count + 1 < build.Count() && build.IndexOf(std::to_string(count + 1)) == count + 1) ++count;
  return count;
}

std::string SceneName(int buildIndex, const std::filesystem::path& content) {
  engine::World world;
  engine::ContentRoot& root = world.Module<engine::Assets>().Root();
  if (!content.empty()) root.SetFolder(content);
  const engine::BuildList build = engine::BuildList::Load(root);
  const engine::BuildScene* scene = build.At(buildIndex);
  return scene ? fs::path(scene->file).stem().string() : std::string();
}

}  // namespace Farebolt::Tools
