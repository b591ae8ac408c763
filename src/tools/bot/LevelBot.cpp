#include "tools/bot/LevelBot.h"

#include <unistd.h>

#include <chrono>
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
#include "gameplay/end/Compartment.h"
#include "gameplay/end/CompartmentSpawner.h"
#include "tools/bot/HazardView.h"

namespace Farebolt::Tools {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHorizon = 1.0f;      // seconds of looking ahead
constexpr int kFirstPressFrame = 10;  // a player takes a moment before the first touch
const engine::Vector2 kTouch{540.0f, 960.0f};

// A data folder of the run's own, removed when the run ends.
class ScratchFolder {
 public:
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
bool CarefulChoice(const HazardView& view) {
  const std::optional<float> hold = view.FirstContact(true, kHorizon);
  if (!hold) return true;
  const std::optional<float> wait = view.FirstContact(false, kHorizon);
  return wait && *hold >= *wait;
}

float BoardedMultiplier(engine::World& world) {
  auto* spawner = world.FindObjectOfType<End::CompartmentSpawner>(true);
  auto* compartment = spawner ? spawner->ActiveCompartment() : nullptr;
  return compartment ? compartment->Multiplier() : 0.0f;
}

}  // namespace

BotRun PlayLevel(int buildIndex, const BotOptions& options) {
  BotRun run;
  ScratchFolder data;
  engine::CommandLine line;
  line.headless = true;
  line.dataDir = data.Path().string();
  line.seed = options.seed;
  engine::Application app(line);
  engine::World& world = app.GetWorld();
  if (!options.content.empty()) world.Module<engine::Assets>().Root().SetFolder(options.content);
  Session::GameSession session(world, app.GetPreferences(), app.GetDataFolder());
  session.Compose();
  auto& input = world.Module<engine::Input>();
  auto& pointer = input.UseSource<engine::ScriptedPointer>();
  if (!options.recording.empty()) input.StartRecording();
  if (!session.LoadLevel(buildIndex)) {
    run.outcome = "NoLevel";
    return run;
  }

  HazardView view(world);
  const auto started = std::chrono::steady_clock::now();
  const auto limit = static_cast<std::int64_t>(options.maxSeconds / kFrame);
  bool held = false;
  bool started_ = false;
  while (!session.Outcome() && run.frames < limit) {
    view.Observe(kFrame);
    bool hold = run.frames >= kFirstPressFrame;
    if (hold && options.policy == BotPolicy::Careful && !view.Finished()) hold = CarefulChoice(view);
    if (hold != held && options.trace) {
      std::printf("frame %lld, %.2f s: %s\n%s", static_cast<long long>(run.frames),
                  world.GetTime().GameTime(), hold ? "hold" : "wait", view.Describe().c_str());
    }
    if (hold != held) {
      if (hold) {
        pointer.Press(kTouch);
        started_ = true;
      } else {
        pointer.Release();
        if (started_) ++run.waits;
      }
      held = hold;
    }
    world.Step(kFrame);
    ++run.frames;
  }
  if (options.trace && session.Outcome() && *session.Outcome() == Qorvex::GameState::Fail &&
      view.Observe(0.0f))
    std::printf("frame %lld, %.2f s: failed\n%s", static_cast<long long>(run.frames),
                world.GetTime().GameTime(), view.Describe().c_str());
  run.wallTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  run.gameTime = world.GetTime().GameTime();
  run.outcome =
      session.Outcome() ? Session::EventsLog::StateName(static_cast<int>(*session.Outcome())) : "Timeout";
  run.score = session.Storage().CurrentScore();
  run.multiplier = run.outcome == "Complete" ? BoardedMultiplier(world) : 0.0f;
  if (!options.recording.empty()) input.StopRecording().Save(options.recording);
  return run;
}

int LevelCount(const std::filesystem::path& content) {
  engine::World world;
  engine::ContentRoot& root = world.Module<engine::Assets>().Root();
  if (!content.empty()) root.SetFolder(content);
  const engine::BuildList build = engine::BuildList::Load(root);
  int count = 0;
  while (count + 1 < build.Count() && build.IndexOf(std::to_string(count + 1)) == count + 1) ++count;
  return count;
}

}  // namespace Farebolt::Tools
