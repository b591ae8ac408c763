// Heap allocations of a steady-state frame that uses the runtime's services together: 1,000 tweens
// running (moves and value tweens, endless yoyo), a behaviour firing signals to ten subscribers every
// frame, and a repeating game-time timer.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reactive/Timers.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/TweenManager.h"
#include "support/AllocationCounter.h"
#include "support/SteadyFrames.h"

namespace {

// All the work hangs off one world, so a single World::Step drives the tweens, the firing
// behaviour and the timer. Setup has to be finished before StepSteadyFrames, which warms the world
// up and then counts allocations for each measured step.
constexpr float kDt = 1.0f / 60.0f;

struct Tick {
  int frame = 0;
  float value = 0.0f;
};

struct Listener : engine::Behaviour {
  // Adds 1 for odd frames only, so frames 1, 2 and 3 leave it at 2. It gives the handler a visible
  // effect.
  int heard = 0;
  void OnTick(const Tick& t) { heard += t.frame & 1; }
};

struct Firer : engine::Behaviour {
  // Set right after the component is added and before the first step. Update uses it without a
  // null check.
  engine::signals::SignalBus* bus = nullptr;
  int frame = 0;
  void Update() override { bus->Fire(Tick{++frame, 0.5f}); }
};

struct Values : engine::Behaviour {
  std::vector<float> fields;
};

void BM_ServicesSteadyFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::World world;
  engine::signals::SignalBus bus;
  bus.DeclareSignal<Tick>();
  std::vector<Listener*> listeners;
  for (int i = 0; i < 10; ++i) {
    auto& l = world.CreateObject("listener").AddComponent<Listener>();
    bus.Subscribe<Tick>(&l, &Listener::OnTick);
    listeners.push_back(&l);
  }
  world.CreateObject("firer").AddComponent<Firer>().bus = &bus;

  auto& tweens = world.Module<engine::TweenManager>();
  for (int i = 0; i < 500; ++i) {
    auto& go = world.CreateObject("mover");
    // Lengths run from 1.00 to 1.09 s, so the movers don't all turn round in the same frame.
    tweens
        .Move(go.GetTransform(), engine::Vector3(1.0f, 0.0f, static_cast<float>(i)), 1.0f + 0.01f * (i % 10))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  auto& owner = world.CreateObject("values").AddComponent<Values>();
  // Sized before the tweens are made, because they are given references to the elements. Resizing
  // it later would leave those dangling.
  owner.fields.assign(500, 0.0f);
  for (std::size_t i = 0; i < owner.fields.size(); ++i)
    tweens.Field(owner, owner.fields[i], 1.0f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);

  int timerTicks = 0;
  // The callback holds timerTicks by reference, so the world may only be stepped while this
  // function runs. At 60 steps per second it fires about every 15 frames.
  auto timer = world.Module<engine::reactive::Timers>().Every(0.25f, [&timerTicks] { ++timerTicks; });

  // The default warm-up of 120 frames is 2 s, longer than the longest 1.09 s leg, so every tween
  // has turned round at least once before counting.
  const double allocationsPerFrame = bench::StepSteadyFrames(state, world, kDt);
  benchmark::DoNotOptimize(listeners.front()->heard);
  benchmark::DoNotOptimize(timerTicks);
  state.counters["allocations_per_frame"] = allocationsPerFrame;
}
BENCHMARK(BM_ServicesSteadyFrame);

}  // namespace

BENCHMARK_MAIN();
