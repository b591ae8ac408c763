// The cost on the frame of one reported level event, end to end: the publisher's AnalyticsManager
// (initialised, with its provider), the wrapper, our SDK and the append of its JSON line to
// analytics/events.jsonl (one write per event, nothing buffered). Goal: 20 µs or less.
//   BM_ReportedEvent              the event with the local log only
//   BM_ReportedEventWithCollector the same with a collector named: the event also joins the outbox
//   BM_PollIdleFrame              the per-frame poll of the SDK when nothing waits to be sent
// The counters give the heap allocations per event.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "analytics/bootstrap/GameAnalyticsWrapper.h"
#include "analytics/publisher/AnalyticsManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/AllocationCounter.h"

namespace {

// A fresh folder under /tmp for one benchmark's data, removed with it.
struct ScratchFolder {
  ScratchFolder() {
    char pattern[] = "/tmp/farebolt-bench-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

struct Pipeline {
  explicit Pipeline(const std::filesystem::path& folder, std::string url = {}) {
    Tervalo::Analytics::Sdk::ServiceOptions options{engine::DataFolder(folder)};
    options.collectorUrl = std::move(url);
    options.offlineQueueLimit = 1000;
    wrapper = std::make_unique<Tervalo::Analytics::GameAnalyticsWrapper>(world, std::move(options));
    Tervalo::Analytics::AnalyticsSettings settings;
    settings._gameAnalyticsAndroidGameKey = settings._gameAnalyticsAndroidSecretKey = "bench";
    manager = std::make_unique<Tervalo::Analytics::AnalyticsManager>(settings, *wrapper);
    manager->TervaloInitialize(true, "bench-user");
  }
  engine::World world;
  std::unique_ptr<Tervalo::Analytics::GameAnalyticsWrapper> wrapper;
  std::unique_ptr<Tervalo::Analytics::AnalyticsManager> manager;
};

void Report(benchmark::State& state, Pipeline& pipeline) {
  bench::AllocationScope allocations;
  for (auto _ : state) pipeline.manager->OnGameCompleted(120, "7");
  state.counters["allocs/event"] =
      benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}

void BM_ReportedEvent(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  ScratchFolder folder;
  Pipeline pipeline(folder.path);
  Report(state, pipeline);
}
BENCHMARK(BM_ReportedEvent);

void BM_ReportedEventWithCollector(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  ScratchFolder folder;
  // Nothing listens there and the SDK is not polled: every event waits in the (bounded) outbox.
  Pipeline pipeline(folder.path, "http://127.0.0.1:9/collect");
  Report(state, pipeline);
}
BENCHMARK(BM_ReportedEventWithCollector);

void BM_PollIdleFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  ScratchFolder folder;
  Pipeline pipeline(folder.path, "http://127.0.0.1:9/collect");
  auto& service = *pipeline.wrapper->Service();
  double now = 0.0;
  for (auto _ : state) service.Poll(now += 1.0 / 60.0);
}
BENCHMARK(BM_PollIdleFrame);

}  // namespace

BENCHMARK_MAIN();
