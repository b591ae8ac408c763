// The shipped levels as the game plays them: every level replayed from a recording of the level bot,
// headless, fixed 1/60 s steps, through the game's own composition (GameSession), the way
// `farebolt --level N --replay FILE` plays it. The recordings are made when the benchmark starts,
// so they always fit the levels as they are now.
//   BM_Level/N          one run of level N to its outcome a repetition. Counters:
//                       game_per_wall   game time / wall time of the frames (median of the runs;
//                                       _min and _max the range over them)
//                       game_per_cpu    the same over the thread's CPU time (steadier on a shared machine)
//                       allocs_median, allocs_mean, allocs_max   heap allocations per steady frame
//                       (every frame after the first of the level), max_at the frame of the worst one
//                       share_<section> the share of the frames' time spent in each section of the
//                       frame (physics, updates, late updates, ui, tweens, routines, render, ...)
//   BM_HazardScaling    the busiest level (most hazard groups: gates, crossings, queues, commuters)
//                       with its hazard groups repeated 1x, 10x
//                       and 100x side by side (scenes written into a copy of the content folder),
//                       600 idle frames each: ratio_100_over_10 is the time of a frame at 100x over
//                       one at 10x (linear is 10); marginal_ratio the same with the 1x frame taken
//                       off both (the cost of the copies alone); medians of 5 repetitions, and
//                       ratio_fastest / marginal_ratio_fastest from the fastest repetition of each.
//   BM_HazardFrames/N   N copies alone, for a profiler; us_<section>: each section's time per frame.
//   BM_IdleLevel/F      the busiest level left idle (never pressed) for F frames; us_last_frames is
//                       the time of a frame over the last 600 of them, to compare 10,000 against
//                       1,000,000.
// FAREBOLT_BENCH_LIST_FRAMES=1 lists the frames that allocate (first run of each level);
// FAREBOLT_BENCH_TRACE_FRAME=N prints the call stack of every allocation in frame N of each level
// run ("steady": in every frame after the first) (addresses; `addr2line -f -C -e
// build/release/bench/bench_levels` reads them).
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "game/session/GameSession.h"
#include "support/AllocationCounter.h"
#include "tools/bot/LevelBot.h"

namespace {

namespace fs = std::filesystem;
using engine::FrameSection;

constexpr float kDt = 1.0f / 60.0f;
constexpr std::int64_t kMaxFrames = 180 * 60;
const fs::path kContent = FAREBOLT_SOURCE_DIR "/content";

// A folder of the benchmark's own, removed at exit.
struct Scratch {
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "farebolt-bench-levels-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~Scratch() {
    std::error_code error;
    if (!path.empty()) fs::remove_all(path, error);
  }
  fs::path path;
};

Scratch& Folder() {
  static Scratch scratch;
  return scratch;
}

// One run of a level in a world of its own, as the game's executable composes it.
struct LevelRun {
  LevelRun(const fs::path& content, const fs::path& data) {
    line.headless = true;
    line.dataDir = data.string();
    app = std::make_unique<engine::Application>(line);
    if (content != kContent) app->GetWorld().Module<engine::Assets>().Root().SetFolder(content);
    session = std::make_unique<Farebolt::Session::GameSession>(app->GetWorld(), app->GetPreferences(),
                                                               app->GetDataFolder());
    session->Compose();
  }
  ~LevelRun() {
    session.reset();
    app.reset();
  }
  engine::World& World() { return app->GetWorld(); }

  engine::CommandLine line;
  std::unique_ptr<engine::Application> app;
  std::unique_ptr<Farebolt::Session::GameSession> session;
};

fs::path DataFolder(const std::string& name) {
  fs::path p = Folder().path / ("data-" + name);
  std::error_code error;
  fs::remove_all(p, error);
  fs::create_directories(p);
  return p;
}

std::optional<int> TraceFrame() {
  const char* v = std::getenv("FAREBOLT_BENCH_TRACE_FRAME");
  if (!v || !*v) return std::nullopt;
  return std::string_view(v) == "steady" ? -1 : std::atoi(v);
}

// The thread's own CPU time: the machine may be shared, and the wall clock also counts other work.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// ---------------------------------------------------------------- the recordings

int Levels() {
  static const int count = Farebolt::Tools::LevelCount(kContent);
  return count;
}

fs::path RecordingOf(int level) { return Folder().path / ("level" + std::to_string(level) + ".txt"); }

bool MakeRecordings() {
  bool all = true;
  for (int level = 1; level <= Levels(); ++level) {
    Farebolt::Tools::BotOptions options;
    options.recording = RecordingOf(level);
    const Farebolt::Tools::BotRun run = Farebolt::Tools::PlayLevel(level, options);
    if (run.outcome != "Complete")
      std::fprintf(stderr, "bench_levels: the bot's run of level %d ended %s; it is replayed all the same\n",
                   level, run.outcome.c_str());
    all = all && fs::exists(options.recording);
  }
  return all;
}

// ---------------------------------------------------------------- one level

struct FrameStats {
  std::vector<std::uint64_t> allocations;  // per frame
  engine::FrameProfile profile;
  double gameTime = 0.0;
  double wallTime = 0.0;
  double cpuTime = 0.0;
  bool completed = false;
};

FrameStats PlayRecorded(int level) {
  FrameStats stats;
  LevelRun run(kContent, DataFolder("level" + std::to_string(level)));
  engine::World& world = run.World();
  auto recording = engine::PointerRecording::Load(RecordingOf(level));
  if (!recording) return stats;
  world.Module<engine::Input>().PlayBack(std::move(*recording));
  if (!run.session->LoadLevel(level)) return stats;
  const std::optional<int> trace = TraceFrame();
  stats.allocations.reserve(kMaxFrames);
  world.SetProfile(&stats.profile);
  const double startGame = world.GetTime().GameTimePrecise();
  const auto start = std::chrono::steady_clock::now();
  const double startCpu = ThreadSeconds();
  for (std::int64_t frame = 0; frame < kMaxFrames && !run.session->Outcome(); ++frame) {
    const bool tracing = trace && (*trace == frame || (*trace == -1 && frame > 0));
    if (tracing) bench::TraceAllocations(true);
    bench::AllocationScope scope;
    world.Step(kDt);
    stats.allocations.push_back(scope.Count());
    if (tracing) bench::TraceAllocations(false);
  }
  stats.wallTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  stats.cpuTime = ThreadSeconds() - startCpu;
  stats.gameTime = world.GetTime().GameTimePrecise() - startGame;
  world.SetProfile(nullptr);
  stats.completed = run.session->Outcome() == Qorvex::GameState::Complete;
  return stats;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void BM_Level(benchmark::State& state) {
  // Made on first use, so that a run of the other benchmarks does not play every level first.
  static const bool recorded = MakeRecordings();
  if (!recorded) {
    state.SkipWithError("the bot could not record every level");
    return;
  }
  const int level = static_cast<int>(state.range(0));
  std::vector<double> ratios, cpuRatios;
  std::vector<double> steady;  // allocations of every steady frame of every run
  double maxAllocs = 0.0, maxAt = -1.0, firstFrame = 0.0;
  engine::FrameProfile profile;
  std::int64_t sectionNs[engine::FrameProfile::kSections] = {};
  bool completed = true;
  for (auto _ : state) {
    FrameStats stats = PlayRecorded(level);
    if (stats.allocations.empty()) {
      state.SkipWithError("the level or its recording did not load");
      return;
    }
    state.SetIterationTime(stats.wallTime);
    if (std::getenv("FAREBOLT_BENCH_LIST_FRAMES") && ratios.empty())
      for (std::size_t i = 0; i < stats.allocations.size(); ++i)
        if (stats.allocations[i] > 0)
          std::fprintf(stderr, "level %d frame %zu: %llu allocations\n", level, i,
                       static_cast<unsigned long long>(stats.allocations[i]));
    ratios.push_back(stats.wallTime > 0.0 ? stats.gameTime / stats.wallTime : 0.0);
    cpuRatios.push_back(stats.cpuTime > 0.0 ? stats.gameTime / stats.cpuTime : 0.0);
    firstFrame = static_cast<double>(stats.allocations.front());
    for (std::size_t i = 1; i < stats.allocations.size(); ++i) {
      const auto a = static_cast<double>(stats.allocations[i]);
      steady.push_back(a);
      if (a > maxAllocs) {
        maxAllocs = a;
        maxAt = static_cast<double>(i);
      }
    }
    for (int s = 0; s < engine::FrameProfile::kSections; ++s)
      sectionNs[s] += stats.profile.Nanoseconds(static_cast<FrameSection>(s));
    completed = completed && stats.completed;
  }
  double mean = 0.0;
  for (double a : steady) mean += a;
  mean = steady.empty() ? 0.0 : mean / static_cast<double>(steady.size());
  state.counters["game_per_wall"] = Median(ratios);
  state.counters["game_per_wall_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["game_per_wall_max"] = *std::max_element(ratios.begin(), ratios.end());
  state.counters["game_per_cpu"] = Median(cpuRatios);
  state.counters["allocs_median"] = Median(steady);
  state.counters["allocs_mean"] = mean;
  state.counters["allocs_max"] = maxAllocs;
  state.counters["max_at"] = maxAt;
  state.counters["allocs_first"] = firstFrame;
  std::int64_t total = 0;
  for (std::int64_t ns : sectionNs) total += ns;
  for (int s = 0; s < engine::FrameProfile::kSections; ++s)
    state.counters[std::string("share_") + engine::FrameProfile::Name(static_cast<FrameSection>(s))] =
        total > 0 ? static_cast<double>(sectionNs[s]) / static_cast<double>(total) : 0.0;
  if (!completed) state.SetLabel("not completed");
}

// ---------------------------------------------------------------- hazard copies

// Hazard groups are the roots that carry a hazard on themselves: a gate, a crossing's spawner, a
// queue, a commuter (what the character pays for or fails on). Collectibles are not hazards.
bool IsHazardGroup(const nlohmann::json& root) {
  static const std::set<std::string> kHazards = {"ObstacleGate", "SpawnMover", "GateQueue", "ResourceDrop"};
  if (root.value("name", "") == "Player") return false;
  if (!root.contains("components")) return false;
  for (const auto& c : root["components"])
    if (kHazards.count(c.value("type", ""))) return true;
  return false;
}

// The scene file of level N, from the build list (bonus levels have scenes of their own names).
fs::path SceneFile(int level) {
  return fs::path("scenes") / (Farebolt::Tools::SceneName(level, kContent) + ".json");
}

nlohmann::json ReadScene(int level) {
  std::ifstream in(kContent / SceneFile(level));
  return nlohmann::json::parse(in);
}

int BusiestLevel() {
  static const int busiest = [] {
    int best = 1;
    std::size_t most = 0;
    for (int level = 1; level <= Levels(); ++level) {
      const nlohmann::json scene = ReadScene(level);
      const auto n = static_cast<std::size_t>(
          std::count_if(scene["objects"].begin(), scene["objects"].end(), IsHazardGroup));
      if (n > most) {
        most = n;
        best = level;
      }
    }
    return best;
  }();
  return busiest;
}

void CollectIds(const nlohmann::json& node, std::set<std::string>& ids) {
  if (node.is_object()) {
    if (node.contains("id") && node["id"].is_string()) ids.insert(node["id"].get<std::string>());
    for (const auto& [key, value] : node.items()) CollectIds(value, ids);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectIds(value, ids);
  }
}

// Ids and references to them inside one copy get the copy's suffix, so copies refer to their own.
void Rename(nlohmann::json& node, const std::set<std::string>& ids, const std::string& suffix) {
  if (node.is_string()) {
    if (ids.count(node.get<std::string>())) node = node.get<std::string>() + suffix;
  } else if (node.is_object() || node.is_array()) {
    for (auto& value : node) Rename(value, ids, suffix);
  }
}

// A copy of the content folder whose busiest level carries `copies` of each hazard group, the
// extra ones 40 m to the side of the path each (the player never meets them).
fs::path ContentWithCopies(int copies) {
  const fs::path root = Folder().path / ("content-x" + std::to_string(copies));
  if (fs::exists(root)) return root;
  fs::copy(kContent, root, fs::copy_options::recursive);
  const int level = BusiestLevel();
  nlohmann::json scene = ReadScene(level);
  nlohmann::json objects = nlohmann::json::array();
  for (const auto& object : scene["objects"]) {
    objects.push_back(object);
    if (!IsHazardGroup(object)) continue;
    std::set<std::string> ids;
    CollectIds(object, ids);
    for (int k = 1; k < copies; ++k) {
      nlohmann::json copy = object;
      const std::string suffix = "_x" + std::to_string(k);
      Rename(copy, ids, suffix);
      copy["name"] = object.value("name", "Hazard") + suffix;
      auto& position = copy["transform"]["position"];
      if (!position.is_array()) position = nlohmann::json::array({0, 0, 0});
      position[0] = position[0].get<double>() + 40.0 * (k % 2 ? 1 : -1) * ((k + 1) / 2);
      objects.push_back(std::move(copy));
    }
  }
  scene["objects"] = std::move(objects);
  std::ofstream(root / SceneFile(level)) << scene.dump(1);
  return root;
}

// CPU time of each of `frames` idle frames of the busiest level from `content`, after `warmUp`
// (the sections of those frames added to `profile` when given).
std::vector<double> IdleFrameTimes(const fs::path& content, int warmUp, int frames,
                                   engine::FrameProfile* profile = nullptr) {
  LevelRun run(content, DataFolder("idle"));
  std::vector<double> times;
  if (!run.session->LoadLevel(BusiestLevel())) return times;
  engine::World& world = run.World();
  for (int i = 0; i < warmUp; ++i) world.Step(kDt);
  times.reserve(static_cast<std::size_t>(frames));
  world.SetProfile(profile);
  for (int i = 0; i < frames; ++i) {
    const double start = ThreadSeconds();
    world.Step(kDt);
    times.push_back(ThreadSeconds() - start);
  }
  world.SetProfile(nullptr);
  return times;
}

// Microseconds per frame of each section of the frame, as counters `us_<section>`.
void SectionCounters(benchmark::State& state, const engine::FrameProfile& profile, int frames) {
  for (int s = 0; s < engine::FrameProfile::kSections; ++s) {
    const auto section = static_cast<FrameSection>(s);
    state.counters[std::string("us_") + engine::FrameProfile::Name(section)] =
        frames > 0 ? static_cast<double>(profile.Nanoseconds(section)) * 1e-3 / frames : 0.0;
  }
}

double MeanOf(const std::vector<double>& v) {
  double sum = 0.0;
  for (double x : v) sum += x;
  return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

double MinOf(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

void BM_HazardScaling(benchmark::State& state) {
  const fs::path x1 = ContentWithCopies(1), x10 = ContentWithCopies(10), x100 = ContentWithCopies(100);
  std::vector<double> t1, t10, t100;  // mean frame time of each repetition, the three interleaved
  for (auto _ : state) {
    t1.push_back(MeanOf(IdleFrameTimes(x1, 120, 600)));
    t10.push_back(MeanOf(IdleFrameTimes(x10, 120, 600)));
    t100.push_back(MeanOf(IdleFrameTimes(x100, 120, 600)));
  }
  const double m1 = Median(t1), m10 = Median(t10), m100 = Median(t100);
  state.counters["level"] = BusiestLevel();
  state.counters["us_frame_x1"] = m1 * 1e6;
  state.counters["us_frame_x10"] = m10 * 1e6;
  state.counters["us_frame_x100"] = m100 * 1e6;
  state.counters["ratio_100_over_10"] = m10 > 0.0 ? m100 / m10 : 0.0;
  state.counters["marginal_ratio"] = m10 > m1 ? (m100 - m1) / (m10 - m1) : 0.0;
  // On a shared machine a repetition's CPU time also grows with what runs on the core's other
  // thread: the fastest repetition of each is the least disturbed one.
  const double f1 = MinOf(t1), f10 = MinOf(t10), f100 = MinOf(t100);
  state.counters["ratio_fastest"] = f10 > 0.0 ? f100 / f10 : 0.0;
  state.counters["marginal_ratio_fastest"] = f10 > f1 ? (f100 - f1) / (f10 - f1) : 0.0;
}

// One copy count alone (for profiling the scaling): us_frame over 600 idle frames.
void BM_HazardFrames(benchmark::State& state) {
  const fs::path content = ContentWithCopies(static_cast<int>(state.range(0)));
  std::vector<double> means;
  engine::FrameProfile profile;
  int frames = 0;
  for (auto _ : state) {
    means.push_back(MeanOf(IdleFrameTimes(content, 120, 600, &profile)));
    frames += 600;
  }
  state.counters["us_frame"] = Median(means) * 1e6;
  SectionCounters(state, profile, frames);
}

// ---------------------------------------------------------------- a level left idle

void BM_IdleLevel(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  std::vector<double> last;
  for (auto _ : state) last.push_back(MeanOf(IdleFrameTimes(kContent, frames - 600, 600)));
  state.counters["us_last_frames"] = Median(last) * 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  engine::Log::SetConsoleEnabled(false);
  // The checkout's content, wherever the binary is run from (an explicit choice wins).
  setenv("FAREBOLT_CONTENT_DIR", kContent.c_str(), 0);
  for (int level = 1; level <= Levels(); ++level)
    benchmark::RegisterBenchmark("BM_Level", BM_Level)
        ->Arg(level)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_HazardScaling", BM_HazardScaling)->Iterations(5)->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("BM_HazardFrames", BM_HazardFrames)->Arg(10)->Arg(100)->Iterations(1);
  benchmark::RegisterBenchmark("BM_IdleLevel", BM_IdleLevel)
      ->Arg(10000)
      ->Arg(1000000)
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
