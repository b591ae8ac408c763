// Firing a signal against calling the same handlers as std::functions, and the allocations per fire.
// Handlers are subscribed with the method as a runtime member pointer, Subscribe<T>(obj, &C::M), or
// named at compile time, Subscribe<T, &C::M>(obj) (the *_KnownMethod cases).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/signals/SignalBus.h"
#include "support/AllocationCounter.h"

namespace {

struct Tick {
  int value = 0;
};

class Counter : public engine::Component {
 public:
  void OnTick(const Tick& t) { total += t.value; }
  long total = 0;
};

// Plain objects (not scene objects) so the comparison is the dispatch alone.
struct PlainCounter {
  void OnTick(const Tick& t) { total += t.value; }
  long total = 0;
};

template <class Subscriber, bool kKnownMethod = false>
void FireSignal(benchmark::State& state) {
  const auto subscribers = static_cast<int>(state.range(0));
  engine::signals::SignalBus bus;
  bus.DeclareSignal<Tick>();
  std::vector<Subscriber> counters(static_cast<std::size_t>(subscribers));
  for (auto& c : counters) {
    if constexpr (kKnownMethod) {
      bus.Subscribe<Tick, &Subscriber::OnTick>(&c);
    } else {
      bus.Subscribe<Tick>(&c, &Subscriber::OnTick);
    }
  }
  bus.Fire(Tick{1});  // warm
  bench::AllocationScope allocations;
  for (auto _ : state) {
    bus.Fire(Tick{1});
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_fire"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(counters.front().total);
}

void FireStdFunctions(benchmark::State& state) {
  const auto subscribers = static_cast<int>(state.range(0));
  std::vector<PlainCounter> counters(static_cast<std::size_t>(subscribers));
  std::vector<std::function<void(const Tick&)>> handlers;
  for (auto& c : counters) handlers.emplace_back([&c](const Tick& t) { c.OnTick(t); });
  for (auto _ : state) {
    const Tick tick{1};
    for (auto& h : handlers) h(tick);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counters.front().total);
}

// The same handlers reached through a member function pointer, as the bus must do.
void BM_StdFunctionsViaMemberPointer(benchmark::State& state) {
  const auto subscribers = static_cast<int>(state.range(0));
  std::vector<PlainCounter> counters(static_cast<std::size_t>(subscribers));
  std::vector<std::function<void(const Tick&)>> handlers;
  void (PlainCounter::*method)(const Tick&) = &PlainCounter::OnTick;
  benchmark::DoNotOptimize(method);
  for (auto& c : counters) handlers.emplace_back([&c, method](const Tick& t) { (c.*method)(t); });
  for (auto _ : state) {
    const Tick tick{1};
    for (auto& h : handlers) h(tick);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counters.front().total);
}

void BM_SignalFire_PlainSubscribers(benchmark::State& state) { FireSignal<PlainCounter>(state); }
// Components carry a handle; a destroyed one is dropped by a destroy watch, so a fire checks nothing.
void BM_SignalFire_ComponentSubscribers(benchmark::State& state) { FireSignal<Counter>(state); }
void BM_SignalFire_PlainSubscribers_KnownMethod(benchmark::State& state) {
  FireSignal<PlainCounter, true>(state);
}
void BM_SignalFire_ComponentSubscribers_KnownMethod(benchmark::State& state) {
  FireSignal<Counter, true>(state);
}
void BM_StdFunctions(benchmark::State& state) { FireStdFunctions(state); }

}  // namespace

BENCHMARK(BM_StdFunctions)->Arg(1)->Arg(10);
BENCHMARK(BM_StdFunctionsViaMemberPointer)->Arg(1)->Arg(10);
BENCHMARK(BM_SignalFire_PlainSubscribers)->Arg(1)->Arg(10);
BENCHMARK(BM_SignalFire_ComponentSubscribers)->Arg(1)->Arg(10);
BENCHMARK(BM_SignalFire_PlainSubscribers_KnownMethod)->Arg(1)->Arg(10);
BENCHMARK(BM_SignalFire_ComponentSubscribers_KnownMethod)->Arg(1)->Arg(10);

BENCHMARK_MAIN();
