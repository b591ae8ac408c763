// The runtime's per-frame hot paths against the plain C++ they stand in for:
//   BM_StepUpdates / BM_PlainVirtualLoop     10,000 behaviours' Update through World::Step, against
//                                            one virtual call on each of 10,000 heap objects
//   BM_EmptyStep                             World::Step of an empty world (the frame's fixed cost)
//   BM_StepRoutines / BM_PlainFunctionLoop   10,000 routines waiting one frame each, resumed by
//                                            World::Step, against calling 10,000 std::functions
//   BM_StepNestedRoutines                    10,000 routines each awaiting a nested routine that
//                                            waits one frame and ends: every frame hands control
//                                            from a finished nested routine back to its outer one
//                                            and starts the next nested one
//   BM_SteadyFrame                           a world of 1,000 behaviours, 1,000 waiting routines and
//                                            100 repeated calls: heap allocations per frame
// The allocation counters count every operator new while the timed loop runs.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kCount = 10000;
constexpr float kFrameDt = 1.0f / 60.0f;

class Ticker : public engine::Behaviour {
 public:
  long ticks = 0;
  void Tick() { ++ticks; }

  engine::Routine CR_EveryFrame() {
    for (;;) {
      ++ticks;
      co_await engine::NextFrame();
    }
  }
  engine::Routine CR_EveryTenthOfASecond() {
    for (;;) {
      ++ticks;
      co_await engine::WaitForSeconds(0.1f);
    }
  }

 protected:
  void Update() override { ++ticks; }
};

// Owns routines but takes no part in the per-frame steps.
class RoutineHost : public engine::Behaviour {
 public:
  long ticks = 0;
  engine::Routine CR_EveryFrame() {
    for (;;) {
      ++ticks;
      co_await engine::NextFrame();
    }
  }
  engine::Routine CR_OneFrame() {
    ++ticks;
    co_await engine::NextFrame();
  }
  engine::Routine CR_NestedEveryFrame() {
    for (;;) co_await CR_OneFrame();
  }
};

void ReportAllocations(benchmark::State& state, const bench::AllocationScope& scope, double perIteration) {
  state.counters["allocs_per_unit"] = benchmark::Counter(
      static_cast<double>(scope.Count()) / (static_cast<double>(state.iterations()) * perIteration));
}

void BM_StepUpdates(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < kCount; ++i) world.CreateObject("ticker").AddComponent<Ticker>();
  world.Step(kFrameDt);  // Starts run once
  bench::AllocationScope allocations;
  for (auto _ : state) world.Step(kFrameDt);
  ReportAllocations(state, allocations, kCount);
}
BENCHMARK(BM_StepUpdates);

// The frame's own cost with nothing in it: what BM_StepUpdates pays beyond its 10,000 calls.
void BM_EmptyStep(benchmark::State& state) {
  engine::World world;
  world.Step(kFrameDt);
  for (auto _ : state) world.Step(kFrameDt);
}
BENCHMARK(BM_EmptyStep);

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
// Kept out of line, as a behaviour's Update is for the world's loop; otherwise the compiler may
// see the only override and inline it, which would measure no call at all.
struct PlainTicker final : PlainBase {
  long ticks = 0;
  [[gnu::noinline]] void Update() override { ++ticks; }
};

void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < kCount; ++i) objects.push_back(std::make_unique<PlainTicker>());
  for (auto _ : state) {
    for (auto& object : objects) object->Update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_StepRoutines(benchmark::State& state) {
  engine::World world;
  auto& host = world.CreateObject("host").AddComponent<RoutineHost>();
  for (int i = 0; i < kCount; ++i) host.StartRoutine(host.CR_EveryFrame());
  world.Step(kFrameDt);
  bench::AllocationScope allocations;
  for (auto _ : state) world.Step(kFrameDt);
  ReportAllocations(state, allocations, kCount);
  benchmark::DoNotOptimize(host.ticks);
}
BENCHMARK(BM_StepRoutines);

void BM_StepNestedRoutines(benchmark::State& state) {
  engine::World world;
  auto& host = world.CreateObject("host").AddComponent<RoutineHost>();
  for (int i = 0; i < kCount; ++i) host.StartRoutine(host.CR_NestedEveryFrame());
  world.Step(kFrameDt);
  for (auto _ : state) world.Step(kFrameDt);
  benchmark::DoNotOptimize(host.ticks);
}
BENCHMARK(BM_StepNestedRoutines);

void BM_PlainFunctionLoop(benchmark::State& state) {
  long ticks = 0;
  std::vector<std::function<void()>> functions;
  for (int i = 0; i < kCount; ++i) functions.emplace_back([&ticks] { ++ticks; });
  for (auto _ : state) {
    for (auto& f : functions) f();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_PlainFunctionLoop);

void BM_SteadyFrame(benchmark::State& state) {
  engine::World world;
  std::vector<Ticker*> tickers;
  for (int i = 0; i < 1000; ++i) tickers.push_back(&world.CreateObject("ticker").AddComponent<Ticker>());
  for (int i = 0; i < 1000; ++i) {
    Ticker& t = *tickers[i];
    t.StartRoutine(i % 2 ? t.CR_EveryFrame() : t.CR_EveryTenthOfASecond());
  }
  for (int i = 0; i < 100; ++i) tickers[i]->InvokeRepeating(&Ticker::Tick, 0.0f, 0.05f);
  for (int i = 0; i < 120; ++i) world.Step(kFrameDt);  // every list at its working size
  bench::AllocationScope allocations;
  for (auto _ : state) world.Step(kFrameDt);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SteadyFrame);

}  // namespace

BENCHMARK_MAIN();
