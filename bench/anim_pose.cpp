// Pose evaluation of a crowd: 100 characters of 20 animated parts each, one frame per iteration
// (World::Step, so the Animator's place in the frame is included). Reports heap allocations per
// steady-state frame, which must be 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;
using namespace engine::anim;

constexpr int kCharacters = 100;
constexpr int kParts = 20;
constexpr int kKeys = 12;

std::string PartPath(int part) { return "Part" + std::to_string(part); }

// Every part moves and turns through kKeys keys; `phase` makes two clips differ.
ClipPtr MakeClip(const std::string& name, float phase) {
  std::vector<TransformCurve> curves;
  for (int p = 0; p < kParts; ++p) {
    TransformCurve curve{PartPath(p), {}, {}, {}};
    for (int k = 0; k < kKeys; ++k) {
      const float t = static_cast<float>(k) / (kKeys - 1);
      curve.position.push_back({t, Vector3(std::sin(t * 6.0f + phase), p * 0.1f, 0)});
      curve.rotation.push_back({t, rotation::Euler(0, 30.0f * std::sin(t * 6.0f + phase + p), 0)});
    }
    curves.push_back(std::move(curve));
  }
  return std::make_shared<const AnimationClip>(name, 1.0f, true, std::move(curves));
}

enum class Mode { NoAnimation, SingleClip, CrossFade };

void RunCrowd(benchmark::State& state, Mode mode) {
  Log::SetConsoleEnabled(false);
  World world;
  const ClipPtr walk = MakeClip("Walk", 0.0f);
  const ClipPtr run = MakeClip("Run", 1.5f);
  for (int c = 0; c < kCharacters; ++c) {
    GameObject& character = world.CreateObject("Character");
    for (int p = 0; p < kParts; ++p) world.CreateObject(PartPath(p), {.parent = &character.GetTransform()});
    if (mode == Mode::NoAnimation) continue;
    auto& player = character.AddComponent<AnimationPlayer>();
    player.Play(walk);
    // A fade far longer than the run keeps both clips weighted on every measured frame.
    if (mode == Mode::CrossFade) player.Play(run, 1e6f);
  }
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);  // warm up: first frames start behaviours

  const bench::AllocationScope allocations;
  std::int64_t frames = 0;
  for (auto _ : state) {
    world.Step(1.0f / 60.0f);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
  state.counters["parts"] = kCharacters * kParts;
}

void BM_CrowdNoAnimation(benchmark::State& state) { RunCrowd(state, Mode::NoAnimation); }
void BM_CrowdSingleClip(benchmark::State& state) { RunCrowd(state, Mode::SingleClip); }
void BM_CrowdCrossFade(benchmark::State& state) { RunCrowd(state, Mode::CrossFade); }

BENCHMARK(BM_CrowdNoAnimation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdSingleClip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdCrossFade)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
