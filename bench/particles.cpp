// Cost of simulating particle systems per frame against a hand-written loop over the same number of
// particles, and the heap allocations of a steady-state frame with particles, shakes and flashes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/effects/FeedbackPlayer.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"
#include "support/AllocationCounter.h"
#include "support/SteadyFrames.h"

namespace {

// Puts the same load, 20 systems of about 1,000 particles, through the engine's simulation and
// through a plain loop. Both report live particles processed, so their items per second compare
// directly. The first steps the simulation module alone; the allocation case steps the whole
// world, with a shake and a flash running as well.
constexpr float kDt = 1.0f / 60.0f;
constexpr int kSystems = 20;

// Looping systems at a steady state: each emits 1,000 a second and keeps about 1,000 alive.
engine::render::ParticleSystem& AddSystem(engine::World& world, int i) {
  auto& ps = world.CreateObject("fx").AddComponent<engine::render::ParticleSystem>();
  ps.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
  // 1,000 a second living 1 s gives 1,000 alive, and a burst adds 50. The limit of 1,200 leaves
  // room above 1,050, so emission is not cut off by it.
  ps.maxParticles = 1200;
  ps.rateOverTime = 1000.0f;
  ps.startLifetime = 1.0f;
  ps.gravityModifier = 0.5f;
  ps.bursts = {{0.0f, 50}};
  ps.Play();
  return ps;
}

void BM_Particles_System(benchmark::State& state) {
  engine::World world;
  auto& sim = world.Module<engine::render::ParticleSimulation>();
  std::vector<engine::render::ParticleSystem*> systems;
  for (int i = 0; i < kSystems; ++i) systems.push_back(&AddSystem(world, i));
  // 120 steps are 2 s, twice the lifetime, so particles already die as fast as they are born when
  // timing starts.
  for (int i = 0; i < 120; ++i) sim.Step(kDt);
  std::int64_t particles = 0;
  for (auto _ : state) {
    sim.Step(kDt);
    for (auto* ps : systems) particles += ps->ParticleCount();
  }
  state.SetItemsProcessed(particles);
}
BENCHMARK(BM_Particles_System);

// The same motion by hand: age, kill by swap, gravity, move; respawn to keep the count steady.
struct PlainParticle {
  engine::Vector3 position;
  engine::Vector3 velocity;
  float age;
  float lifetime;
};

void BM_Particles_PlainLoop(benchmark::State& state) {
  std::vector<std::vector<PlainParticle>> systems(kSystems);
  for (auto& s : systems) {
    s.reserve(1200);
    // Ages are spread from 0 to 0.999 s, so about 17 particles expire in each frame instead of all
    // 1,000 in the same one.
    for (int i = 0; i < 1000; ++i) s.push_back({{0, 0, 0}, {0, 5, 1}, i / 1000.0f, 1.0f});
  }
  // Half of normal gravity, matching the systems' gravityModifier, already multiplied by the frame
  // time.
  const engine::Vector3 fall{0.0f, -9.81f * 0.5f * kDt, 0.0f};
  std::int64_t particles = 0;
  for (auto _ : state) {
    for (auto& s : systems) {
      for (std::size_t i = 0; i < s.size();) {
        PlainParticle& p = s[i];
        p.age += kDt;
        if (p.age >= p.lifetime) {
          // The last particle fills the gap and i stays put, so the moved one is handled next. It
          // came from beyond i and has not been aged yet this frame, so nothing is aged twice or
          // skipped.
          p = s.back();
          s.pop_back();
          continue;
        }
        p.velocity += fall;
        p.position += p.velocity * kDt;
        ++i;
      }
      while (s.size() < 1000) s.push_back({{0, 0, 0}, {0, 5, 1}, 0.0f, 1.0f});
      // The refill has brought the size back to 1,000, so each iteration counts 20,000 particles.
      particles += static_cast<std::int64_t>(s.size());
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(particles);
}
BENCHMARK(BM_Particles_PlainLoop);

void BM_SteadyFrame_Allocations(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::World world;
  world.CreateObject("Camera").AddComponent<engine::camera::Camera>().isMain = true;
  for (int i = 0; i < kSystems; ++i) AddSystem(world, i);
  auto bundle = std::make_shared<engine::effects::FeedbackBundle>();
  // 1,000 s is 60,000 frames at this step, which keeps the shake and the flash active long into
  // the measurement.
  bundle->cameraShakes.push_back({0.2f, 1000.0f, 25.0f});
  bundle->flashes.push_back({engine::Color::White(), 1000.0f});
  auto& player = world.CreateObject("Fb").AddComponent<engine::effects::FeedbackPlayer>();
  player.bundle = bundle;
  player.Play();
  const double allocationsPerFrame = bench::StepSteadyFrames(state, world, kDt);
  state.counters["allocs_per_frame"] = allocationsPerFrame;
}
BENCHMARK(BM_SteadyFrame_Allocations);

}  // namespace

BENCHMARK_MAIN();
