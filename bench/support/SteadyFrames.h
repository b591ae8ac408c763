#pragma once
// bench::StepSteadyFrames: the loop of every "allocations in a steady frame" benchmark. Steps the
// world `warmUpFrames` times first (pools and buffers reach their size), then once per benchmark
// iteration, and returns the heap allocations per measured frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/World.h"
#include "support/AllocationCounter.h"

namespace bench {

inline double StepSteadyFrames(benchmark::State& state, engine::World& world, float dt,
                               int warmUpFrames = 120) {
  for (int i = 0; i < warmUpFrames; ++i) world.Step(dt);
  std::uint64_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    AllocationScope scope;
    world.Step(dt);
    allocations += scope.Count();
    ++frames;
  }
  return frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

}  // namespace bench
