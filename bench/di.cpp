// Container costs on the paths a scene load takes: resolving a bound single, and injecting a
// component whose Construct takes four services. Allocations per iteration are reported as a
// counter (the steady state should make none).
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "support/AllocationCounter.h"

namespace {

using engine::di::Container;

template <int N>
struct Service {
  int value = N;
};

struct Consumer : engine::Behaviour {
  int sum = 0;
  void Construct(Service<0>& a, Service<1>& b, Service<2>& c, Service<3>& d) {
    sum = a.value + b.value + c.value + d.value;
  }
};

// A container with a realistic number of neighbours, so lookups do not hit a tiny table.
template <int... I>
void BindMany(Container& c, std::integer_sequence<int, I...>) {
  (c.Bind<Service<I>>().AsSingle(), ...);
}

void BM_ResolveSingle(benchmark::State& state) {
  engine::World world;
  Container project(world);
  BindMany(project, std::make_integer_sequence<int, 24>{});
  Container scene(project);
  Container& from = state.range(0) == 0 ? project : scene;
  benchmark::DoNotOptimize(&from.Resolve<Service<7>>());  // made once, cached from here on
  bench::AllocationScope allocations;
  for (auto _ : state) benchmark::DoNotOptimize(&from.Resolve<Service<7>>());
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ResolveSingle)->Arg(0)->Arg(1)->ArgName("from_child");

void BM_InjectFourServiceConstruct(benchmark::State& state) {
  engine::di::InjectorRegistry::Register<Consumer>();
  engine::World world;
  Container project(world);
  BindMany(project, std::make_integer_sequence<int, 24>{});
  Container scene(project);
  engine::GameObject& go = world.CreateObject("consumer", {.dormant = true});
  auto& consumer = go.AddComponent<Consumer>();
  engine::Component& asComponent = consumer;
  scene.InjectComponent(asComponent);
  bench::AllocationScope allocations;
  for (auto _ : state) {
    scene.InjectComponent(asComponent);
    benchmark::DoNotOptimize(consumer.sum);
  }
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_InjectFourServiceConstruct);

// The skip path: a component type with nothing to inject.
void BM_InjectNothingToInject(benchmark::State& state) {
  engine::World world;
  Container c(world);
  engine::GameObject& go = world.CreateObject("plain", {.dormant = true});
  engine::Component& plain = go.AddComponent<engine::Behaviour>();
  for (auto _ : state) c.InjectComponent(plain);
}
BENCHMARK(BM_InjectNothingToInject);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
