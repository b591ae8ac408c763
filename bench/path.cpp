// The path room's costs:
//   BM_CreatePath/N   collecting the nodes, sampling a wavy route of N points (curved and straight
//                     spans) and spacing it evenly; the cost should grow linearly with N
//   BM_FollowerFrame  one frame of a ComplexPathFollower walking a looping 1,000-point route across
//                     blocks, turning with Forward, with trigger and block listeners: heap
//                     allocations per frame (goal 0)
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "runner/path/Block.h"
#include "runner/path/ComplexPathFollower.h"
#include "runner/path/NodeComplex.h"
#include "runner/path/Path.h"
#include "support/AllocationCounter.h"

namespace {

using Qorvex::PathCreator::Block;
using Qorvex::PathCreator::ComplexPathFollower;
using Qorvex::PathCreator::NodeComplex;
using Qorvex::PathCreator::Path;

constexpr int kResolution = 10;
constexpr int kNodesPerBlock = 10;

// A route of about `points` points: every other node a Bezier node, so curved and straight spans
// alternate; kResolution points per node either way.
Path& MakeRoute(engine::World& world, int points) {
  Path& path = world.CreateObject("Path").AddComponent<Path>();
  path.resolution = kResolution;
  const int nodes = points / kResolution + 1;
  Block* block = nullptr;
  for (int i = 0; i < nodes; ++i) {
    if (i % kNodesPerBlock == 0)
      block = &world.CreateObject("Block", {.parent = &path.GetTransform()}).AddComponent<Block>();
    engine::GameObject& node = world.CreateObject("Node", {.parent = &block->GetTransform()});
    node.GetTransform().SetPosition(
        {3.0f * std::sin(0.7f * static_cast<float>(i)), 0.0f, 5.0f * static_cast<float>(i)});
    NodeComplex& complex = node.AddComponent<NodeComplex>();
    complex.isBezier = i % 2 == 1;
    complex.isTrigger = i % 7 == 3;
  }
  return path;
}

void BM_CreatePath(benchmark::State& state) {
  engine::World world;
  Path& path = MakeRoute(world, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    path.CreatePath();
    benchmark::DoNotOptimize(path.Positions().data());
  }
  state.SetComplexityN(state.range(0));
  state.counters["points"] = static_cast<double>(path.Positions().size());
  state.counters["ns_per_point"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(path.Positions().size()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreatePath)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

void BM_FollowerFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::World world;
  Path& path = MakeRoute(world, 1000);
  ComplexPathFollower& follower = world.CreateObject("Runner").AddComponent<ComplexPathFollower>();
  follower.path = path;
  follower.loop = true;
  follower.stopOnTrigger = false;
  follower.moveSpeed = 40.0f;
  follower.followRotation = ComplexPathFollower::FollowRotation::Forward;
  long events = 0;
  follower.onTriggerReached.Add([&](NodeComplex&) { ++events; });
  follower.onApproachingBlock.Add([&](Block*) { ++events; });
  follower.OnEndReached().Add([&] { ++events; });
  follower.StartFollowPath();
  constexpr float kFrameDt = 1.0f / 60.0f;
  world.Step(kFrameDt);  // Starts run once

  bench::AllocationScope allocations;
  for (auto _ : state) world.Step(kFrameDt);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
  state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(BM_FollowerFrame);

}  // namespace

BENCHMARK_MAIN();
