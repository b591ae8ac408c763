// Physics step costs: the runtime's step (sync, Bullet, write-back, callbacks) against stepping
// the same Bullet world by hand with the same trigger work (emptying trigger manifolds, reading
// enter and exit events); the cost of static colliders; heap allocations per steady step.
// BM_RuntimeOverDirect first checks that both report the same trigger events step by step (else it
// fails with the step where they part), then reports runtime time over direct time ("ratio").
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/AllocationCounter.h"

namespace {

using engine::Vector3;

constexpr int kMovers = 200;
constexpr int kDynamic = 50;
constexpr float kMoverHeight = 2.0f;  // tells the movers' Bullet objects apart in the direct run
constexpr float kDt = 0.02f;

class CountTriggers : public engine::Behaviour {
 public:
  int enters = 0, exits = 0;
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
  void OnTriggerExit(engine::Collider&) override { ++exits; }
};

struct Scene {
  engine::World world;
  engine::PhysicsWorld& physics = world.Module<engine::PhysicsWorld>();
  std::vector<engine::Transform*> movers;
  std::vector<CountTriggers*> counters;
  std::vector<Vector3> moverHome;
  int step = 0;

  explicit Scene(int staticZones) {
    engine::Log::SetConsoleEnabled(false);
    auto& ground = world.CreateObject("Ground");
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<engine::BoxCollider>().size = {200.0f, 1.0f, 200.0f};
    // The first 20 zones lie where the movers sweep (trigger events every period); the others lie
    // apart, so that more of them should cost nothing per step.
    for (int i = 0; i < staticZones; ++i) {
      auto& zone = world.CreateObject("Zone");
      const float apart = i < 20 ? 0.0f : 100.0f;
      zone.GetTransform().SetPosition({static_cast<float>(i % 20) * 2.0f, kMoverHeight - 0.5f,
                                       apart + static_cast<float>(i / 20) * 2.0f});
      auto& box = zone.AddComponent<engine::BoxCollider>();
      box.size = Vector3(1.0f);
      box.isTrigger = true;
    }
    for (int i = 0; i < kMovers; ++i) {
      auto& go = world.CreateObject("Mover");
      const Vector3 home{static_cast<float>(i % 20) * 2.0f, kMoverHeight, static_cast<float>(i / 20) * 2.0f};
      go.GetTransform().SetPosition(home);
      go.AddComponent<engine::Rigidbody>().isKinematic = true;
      auto& sphere = go.AddComponent<engine::SphereCollider>();
      sphere.radius = 0.3f;
      sphere.isTrigger = true;
      counters.push_back(&go.AddComponent<CountTriggers>());
      movers.push_back(&go.GetTransform());
      moverHome.push_back(home);
    }
    for (int i = 0; i < kDynamic; ++i) {
      auto& go = world.CreateObject("Crate");
      go.GetTransform().SetPosition(
          {-20.0f + static_cast<float>(i % 10) * 1.5f, 0.5f + static_cast<float>(i / 10) * 1.01f, -20.0f});
      go.AddComponent<engine::Rigidbody>();
      go.AddComponent<engine::BoxCollider>();
    }
  }

  Vector3 MoverAt(int i) const {
    // Back and forth along x by one zone spacing: every mover enters and leaves a zone each period.
    const float phase = static_cast<float>(step) * 0.05f + static_cast<float>(i) * 0.1f;
    return moverHome[static_cast<std::size_t>(i)] + Vector3(std::sin(phase) * 1.5f, 0.0f, 0.0f);
  }

  void RuntimeStep() {
    for (int i = 0; i < kMovers; ++i) movers[static_cast<std::size_t>(i)]->SetPosition(MoverAt(i));
    physics.Step(kDt);
    ++step;
  }

  // The same Bullet world moved and stepped by hand, with none of the runtime's work around it but
  // what correct trigger events need of any Bullet user: Bullet keeps a pair's old contact points
  // and only re-measures them, so a trigger's points must be emptied before each step (or they read
  // as touching long after the pair parted). The runtime does the same, from its own list of those
  // manifolds; a plain user walks them all.
  std::vector<btCollisionObject*> BulletMovers() {
    std::vector<btCollisionObject*> out;
    auto& objects = physics.Bullet().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
      if (!objects[i]->hasContactResponse() &&
          objects[i]->getWorldTransform().getOrigin().y() == kMoverHeight)
        out.push_back(objects[i]);
    return out;
  }
  void DirectStep(const std::vector<btCollisionObject*>& bulletMovers) {
    for (std::size_t i = 0; i < bulletMovers.size(); ++i) {
      const Vector3 p = MoverAt(static_cast<int>(i));
      bulletMovers[i]->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
      bulletMovers[i]->setActivationState(ACTIVE_TAG);
    }
    EmptyTriggerManifolds();
    physics.Bullet().stepSimulation(kDt, 0, kDt);
    ReadTriggerPairs();
    ++step;
  }

  void EmptyTriggerManifolds() {
    btDispatcher& dispatcher = *physics.Bullet().getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject& o0 = *m.getBody0();
      const btCollisionObject& o1 = *m.getBody1();
      const bool solved = o0.hasContactResponse() && o1.hasContactResponse() &&
                          (!o0.isStaticOrKinematicObject() || !o1.isStaticOrKinematicObject());
      if (!solved && m.getNumContacts() > 0 && (o0.isActive() || o1.isActive())) m.clearManifold();
    }
  }
  // Takes over from the runtime after a warm-up: the pairs touching now are the starting point.
  void StartDirect() {
    ReadTriggerPairs();
    directEnters = directExits = 0;
  }

  // What a plain Bullet user does for trigger events: read every manifold once, keep the pairs with
  // a trigger and a touching point, and compare them with the last step's (both kept sorted).
  using ObjectPair = std::pair<const btCollisionObject*, const btCollisionObject*>;
  std::vector<ObjectPair> pairsNow, pairsBefore;
  int directEnters = 0, directExits = 0;
  void ReadTriggerPairs() {
    pairsNow.clear();
    btDispatcher& dispatcher = *physics.Bullet().getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject* o0 = m.getBody0();
      const btCollisionObject* o1 = m.getBody1();
      if (o0->hasContactResponse() && o1->hasContactResponse()) continue;
      for (int k = 0; k < m.getNumContacts(); ++k)
        if (m.getContactPoint(k).getDistance() <= 0.01f) {
          pairsNow.emplace_back(std::min(o0, o1), std::max(o0, o1));
          break;
        }
    }
    std::sort(pairsNow.begin(), pairsNow.end());
    std::size_t j = 0;
    for (const ObjectPair& p : pairsNow) {
      while (j < pairsBefore.size() && pairsBefore[j] < p) {
        ++directExits;
        ++j;
      }
      if (j < pairsBefore.size() && pairsBefore[j] == p) {
        ++j;
      } else {
        ++directEnters;
      }
    }
    directExits += static_cast<int>(pairsBefore.size() - j);
    pairsNow.swap(pairsBefore);
  }

  int RuntimeEvents() const {
    int events = 0;
    for (const CountTriggers* c : counters) events += c->enters + c->exits;
    return events;
  }

  void WarmUp() {
    for (int i = 0; i < 300; ++i) RuntimeStep();  // crates settle, pair caches reach their size
  }
};

// Both runs, from two equal scenes, must report the same trigger events step by step, or the
// comparison is void.
bool SameEvents(int staticZones, int steps, std::string& why) {
  Scene runtime(staticZones);
  Scene direct(staticZones);
  runtime.WarmUp();
  direct.WarmUp();
  const auto bulletMovers = direct.BulletMovers();
  if (bulletMovers.size() != static_cast<std::size_t>(kMovers)) {
    why = "movers not found in Bullet";
    return false;
  }
  direct.StartDirect();
  const int before = runtime.RuntimeEvents();
  for (int i = 0; i < steps; ++i) {
    runtime.RuntimeStep();
    direct.DirectStep(bulletMovers);
    const int runtimeEvents = runtime.RuntimeEvents() - before;
    const int directEvents = direct.directEnters + direct.directExits;
    if (runtimeEvents != directEvents) {
      why = "trigger events differ at step " + std::to_string(i) + ": runtime " + std::to_string(runtimeEvents) +
            ", direct " + std::to_string(directEvents);
      return false;
    }
  }
  if (runtime.RuntimeEvents() == before) {
    why = "no trigger events: the scene does not exercise them";
    return false;
  }
  return true;
}

void BM_RuntimeStep(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  scene.WarmUp();
  const int eventsBefore = scene.RuntimeEvents();
  for (auto _ : state) scene.RuntimeStep();
  state.counters["touching_pairs"] = static_cast<double>(scene.physics.TouchingPairCount());
  state.counters["trigger_events"] = benchmark::Counter(
      static_cast<double>(scene.RuntimeEvents() - eventsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RuntimeStep)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_DirectBulletStep(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  scene.WarmUp();
  const auto bulletMovers = scene.BulletMovers();
  if (bulletMovers.size() != static_cast<std::size_t>(kMovers)) {
    state.SkipWithError("movers not found in Bullet");
    return;
  }
  scene.StartDirect();
  for (auto _ : state) scene.DirectStep(bulletMovers);
  state.counters["trigger_events"] = benchmark::Counter(
      static_cast<double>(scene.directEnters + scene.directExits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DirectBulletStep)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// The two side by side: each iteration times a stretch of runtime steps and the same stretch of
// direct steps (alternating, so that both see the same machine), after checking that they report
// the same events. "ratio" is runtime time over direct time.
void BM_RuntimeOverDirect(benchmark::State& state) {
  const int zones = static_cast<int>(state.range(0));
  std::string why;
  if (!SameEvents(zones, 400, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  Scene runtime(zones);
  Scene direct(zones);
  runtime.WarmUp();
  direct.WarmUp();
  const auto bulletMovers = direct.BulletMovers();
  direct.StartDirect();
  using Clock = std::chrono::steady_clock;
  Clock::duration runtimeTime{}, directTime{};
  constexpr int kStretch = 50;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kStretch; ++i) runtime.RuntimeStep();
    const auto t1 = Clock::now();
    for (int i = 0; i < kStretch; ++i) direct.DirectStep(bulletMovers);
    const auto t2 = Clock::now();
    runtimeTime += t1 - t0;
    directTime += t2 - t1;
  }
  const double steps = static_cast<double>(state.iterations()) * kStretch;
  state.counters["runtime_us"] = std::chrono::duration<double, std::micro>(runtimeTime).count() / steps;
  state.counters["direct_us"] = std::chrono::duration<double, std::micro>(directTime).count() / steps;
  state.counters["ratio"] = std::chrono::duration<double>(runtimeTime).count() /
                            std::chrono::duration<double>(directTime).count();
}
BENCHMARK(BM_RuntimeOverDirect)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_AllocationsPerStep(benchmark::State& state) {
  Scene scene(200);
  scene.WarmUp();
  constexpr int kSteps = 400;  // more than a full back-and-forth of every mover
  double perStep = 0.0;
  for (auto _ : state) {
    bench::AllocationScope scope;
    for (int i = 0; i < kSteps; ++i) scene.RuntimeStep();
    perStep = static_cast<double>(scope.Count()) / kSteps;
  }
  state.counters["allocs_per_step"] = perStep;
}
BENCHMARK(BM_AllocationsPerStep)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
