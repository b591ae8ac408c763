// Cost of the tween manager per frame against a plain loop doing the same eases and lerps, and
// the heap allocations of a steady-state frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "support/AllocationCounter.h"
#include "support/SteadyFrames.h"

namespace {

// Pairs of benchmarks run equal tweens through TweenManager and through a hand-written loop, for
// plain floats and for transform positions. The timed cases call Advance directly, so the rest of
// a world step isn't in their figures, and both loops share YoyoT for the timing of a leg. The
// allocation case instead steps the whole world through StepSteadyFrames, since its Spawner only
// runs as part of a step.
constexpr float kDt = 1.0f / 60.0f;

struct Values : engine::Behaviour {
  // The tweens write straight into these elements, so the vector must keep its size once they
  // exist.
  std::vector<float> fields;
};

// Endless yoyo tweens, so that every frame of the run has all of them playing.
void BM_FloatTweens_Manager(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  engine::World world;
  auto& tweens = world.Module<engine::TweenManager>();
  auto& owner = world.CreateObject("owner").AddComponent<Values>();
  owner.fields.assign(count, 0.0f);
  // Lengths spread from 1.000 to 1.099 s in a cycle of 100, so leg ends are scattered over many
  // frames. The setter and plain-loop cases use the same spread, which keeps them comparable.
  for (std::size_t i = 0; i < count; ++i)
    tweens.Field(owner, owner.fields[i], 1.0f, 1.0f + 0.001f * static_cast<float>(i % 100))
        .SetLoops(-1, engine::LoopType::Yoyo);
  for (auto _ : state) {
    tweens.Advance(kDt, kDt);
    // The written values are never read by the benchmark, so without these two calls the compiler
    // could treat the writes as dead.
    benchmark::DoNotOptimize(owner.fields.data());
    benchmark::ClobberMemory();
  }
  // Counts one item per tween per frame, so the reported rate is tween updates per second.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_FloatTweens_Manager)->Arg(32000);

// Same tweens as the Field case, but each value is read and written through a pair of callbacks.
// The difference between the two is the price of that indirection.
void BM_FloatTweens_Setter(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  engine::World world;
  auto& tweens = world.Module<engine::TweenManager>();
  auto& owner = world.CreateObject("owner").AddComponent<Values>();
  owner.fields.assign(count, 0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    // The lambdas copy this pointer. It stays valid because fields got its full size before the
    // loop.
    float* field = &owner.fields[i];
    tweens
        .Float(
            owner, [field] { return *field; }, [field](float v) { *field = v; }, 1.0f,
            1.0f + 0.001f * static_cast<float>(i % 100))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) tweens.Advance(kDt, kDt);
  benchmark::DoNotOptimize(owner.fields.data());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_FloatTweens_Setter)->Arg(32000);

// The same work written by hand: elapsed time, yoyo leg, ease through a function pointer, lerp,
// with the written values kept observable (DoNotOptimize, ClobberMemory) as the manager's are.
struct PlainTween {
  // Points into the fields vector of the benchmark, which must outlive this record and not be
  // resized.
  float* field;
  float from;
  float to;
  float duration;
  // Kept in double because it grows without end while small steps are added; a float would lose
  // precision over a long run.
  double elapsed;
  engine::EaseFunction ease;
};

// Turns total elapsed time into a position from 0 to 1 that runs forward on even legs and back on
// odd ones. With a duration of 1, elapsed 2.25 is leg 2 and gives 0.25, while 1.25 is leg 1 and
// gives 0.75. The duration must not be zero.
float YoyoT(double elapsed, float duration) {
  const double legs = elapsed / duration;
  // The cast drops the fraction, which equals rounding down only because elapsed is never negative
  // here.
  const auto leg = static_cast<long long>(legs);
  const double u = legs - static_cast<double>(leg);
  return static_cast<float>((leg & 1) ? 1.0 - u : u);
}

void BM_FloatTweens_PlainLoop(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<float> fields(count, 0.0f);
  std::vector<PlainTween> plain;
  for (std::size_t i = 0; i < count; ++i)
    plain.push_back({&fields[i], 0.0f, 1.0f, 1.0f + 0.001f * static_cast<float>(i % 100), 0.0,
                     engine::EaseFunctionOf(engine::Ease::OutQuad)});
  for (auto _ : state) {
    for (PlainTween& p : plain) {
      p.elapsed += kDt;
      // The ease is applied after the yoyo fold, so the return leg retraces the same curve
      // backwards.
      const float e = p.ease(YoyoT(p.elapsed, p.duration));
      *p.field = p.from * (1.0f - e) + p.to * e;
    }
    benchmark::DoNotOptimize(fields.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_FloatTweens_PlainLoop)->Arg(32000);

void BM_MoveTweens_Manager(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  engine::World world;
  auto& tweens = world.Module<engine::TweenManager>();
  for (int i = 0; i < count; ++i) {
    // Only the transform is tweened; the object stays in the world, which owns it for the whole
    // run.
    engine::Transform& t = world.CreateObject("mover").GetTransform();
    tweens.Move(t, {static_cast<float>(i % 7), 1.0f, 10.0f}, 1.0f + 0.001f * static_cast<float>(i % 100))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) tweens.Advance(kDt, kDt);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MoveTweens_Manager)->Arg(10000);

void BM_MoveTweens_PlainLoop(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  engine::World world;
  struct PlainMove {
    engine::Transform* transform;
    engine::Vector3 from;
    engine::Vector3 to;
    float duration;
    double elapsed;
    engine::EaseFunction ease;
  };
  std::vector<PlainMove> plain;
  for (int i = 0; i < count; ++i) {
    engine::Transform& t = world.CreateObject("mover").GetTransform();
    // The start position is read once here, so each frame blends between fixed ends and errors
    // don't build up from frame to frame.
    plain.push_back({&t,
                     t.Position(),
                     {static_cast<float>(i % 7), 1.0f, 10.0f},
                     1.0f + 0.001f * static_cast<float>(i % 100),
                     0.0,
                     engine::EaseFunctionOf(engine::Ease::OutQuad)});
  }
  for (auto _ : state) {
    for (PlainMove& p : plain) {
      p.elapsed += kDt;
      const float e = p.ease(YoyoT(p.elapsed, p.duration));
      // Goes through the transform's setter rather than a bare vector, so the cost of moving a
      // scene object is part of the baseline.
      p.transform->SetPosition(p.from * (1.0f - e) + p.to * e);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MoveTweens_PlainLoop)->Arg(10000);

// Whole world frames with 1,000 mixed tweens, some completing and being replaced every frame.
struct Spawner : engine::Behaviour {
  int made = 0;
  void Update() override {
    auto& tweens = GetWorld().Module<engine::TweenManager>();
    // Keeps ten short tweens in flight: a steady churn of completions and new records.
    if (GetWorld().GetTime().FrameCount() % 6 == 0) {
      for (int i = 0; i < 10; ++i) tweens.Scale(GetTransform(), 1.0f + 0.1f * static_cast<float>(i), 0.05f);
      made += 10;
    }
  }
};

void BM_SteadyFrame_Allocations(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::World world;
  auto& tweens = world.Module<engine::TweenManager>();
  std::vector<engine::Transform*> movers;
  // 990 endless tweens, 198 of each kind, which with the spawner's ten make up the thousand.
  for (int i = 0; i < 990; ++i) {
    engine::Transform& t = world.CreateObject("mover").GetTransform();
    switch (i % 5) {
      case 0:
        tweens.Move(t, {1, 2, 3}, 0.7f).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 1:
        // The empty callback makes the end of every leg go through the step notification too.
        tweens.LocalMoveBy(t, {0, 1, 0}, 0.4f).SetLoops(-1, engine::LoopType::Yoyo).OnStepComplete([] {});
        break;
      case 2:
        tweens.LocalRotate(t, {0, 360, 0}, 1.0f, engine::RotateMode::LocalAxisAdd).SetLoops(-1);
        break;
      case 3:
        tweens.PunchScale(t, engine::Vector3(0.2f), 0.5f).SetLoops(-1);
        break;
      default: {
        const engine::Vector3 points[] = {{0, 0, 1}, {1, 0, 2}, {0, 0, 3}};
        tweens.Path(t, points, 0.8f).SetLoops(-1, engine::LoopType::Yoyo);
      }
    }
  }
  world.CreateObject("spawner").AddComponent<Spawner>();
  // Called after the spawner is added, so its batches also run during the warm-up and their first
  // allocations aren't counted.
  const double allocationsPerFrame = bench::StepSteadyFrames(state, world, kDt);
  state.counters["allocs_per_frame"] = allocationsPerFrame;
  // Read once after the last frame, so it is a snapshot and not an average over the run.
  state.counters["tweens"] = tweens.ActiveCount();
}
BENCHMARK(BM_SteadyFrame_Allocations);

}  // namespace

BENCHMARK_MAIN();
