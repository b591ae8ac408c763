// "A steady frame allocates nothing", checked: each of the runtime's hot paths is brought to its
// working size, then a stretch of frames must make no heap allocation on the main thread.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/TweenManager.h"
#include "support/TestWorld.h"

namespace {

struct Ping {
  int value = 0;
};

// Touches all three per-frame callbacks with plain arithmetic, so an allocation seen in this path
// comes from the loop that calls them.
class Stepper final : public engine::Behaviour {
 public:
  float sum = 0.0f;

 protected:
  void FixedUpdate() override { sum += 0.5f; }
  void Update() override { sum += GetWorld().GetTime().DeltaTime(); }
  void LateUpdate() override { sum *= 0.999f; }
};

// Fires one Ping per frame and hears everyone's. With 50 of these on one bus a frame makes 50 * 50
// = 2500 handler calls. The bus pointer must be set before the first Update.
class Pinger final : public engine::Behaviour {
 public:
  engine::signals::SignalBus* bus = nullptr;
  int heard = 0;
  void OnPing(const Ping& p) { heard += p.value; }

 protected:
  void Update() override { bus->Fire(Ping{1}); }
};

// Both routines loop forever, so their coroutine frames are created once at the start and the
// measured stretch contains only suspending and resuming.
class Waiter final : public engine::Behaviour {
 public:
  long ticks = 0;
  engine::Routine EveryFrame() {
    for (;;) {
      ++ticks;
      co_await engine::NextFrame();
    }
  }
  engine::Routine EveryTenth() {
    for (;;) {
      ++ticks;
      co_await engine::WaitForSeconds(0.1f);
    }
  }
};

// Hears the contacts of its object (a resting crate: a collision every step).
class Contacts final : public engine::Behaviour {
 public:
  int stays = 0;
  void OnCollisionStay(const engine::Collision&) override { ++stays; }
};

// Moves a kinematic sphere back and forth inside a trigger, so that every step has contacts.
class Shuttle final : public engine::Behaviour {
 public:
  int enters = 0;
  void OnTriggerEnter(engine::Collider&) override { ++enters; }

 protected:
  void FixedUpdate() override {
    // Ten frames at x = 0.2, then ten at -0.2. The sphere of radius 0.3 reaches at most 0.5 from
    // the centre, well within the zone's half width of 1.5, so it moves without ever leaving the
    // trigger.
    const float x = (GetWorld().GetTime().FrameCount() % 20 < 10) ? 0.2f : -0.2f;
    GetTransform().SetPosition({x, 5.0f, 0.0f});
  }
};

// A named scenario. Its build function fills the world and puts into keep whatever must stay alive
// after it returns, held as shared_ptr<void> so that unrelated types fit in one list.
struct HotPath {
  const char* name;
  std::function<void(test::TestWorld&, std::vector<std::shared_ptr<void>>& keep)> build;
};

const HotPath kHotPaths[] = {
    {"update loop",
     [](test::TestWorld& t, auto&) {
       for (int i = 0; i < 200; ++i) t.Create("stepper").AddComponent<Stepper>();
     }},
    {"signal fire",
     [](test::TestWorld& t, auto& keep) {
       auto bus = std::make_shared<engine::signals::SignalBus>();
       bus->DeclareSignal<Ping>();
       for (int i = 0; i < 50; ++i) {
         auto& p = t.Create("pinger").AddComponent<Pinger>();
         p.bus = bus.get();
         // Half the listeners pass the method as a run-time argument and half as a template
         // argument, so both kinds of subscription are measured.
         if (i % 2) {
           bus->Subscribe<Ping>(&p, &Pinger::OnPing);
         } else {
           bus->Subscribe<Ping, &Pinger::OnPing>(&p);
         }
       }
       // The lambda subscription is a third kind of listener. Its connection and the bus go into
       // keep; the pingers hold only a raw pointer, so the bus must live as long as frames run.
       auto total = std::make_shared<int>(0);
       keep.push_back(std::make_shared<engine::signals::SignalConnection>(
           bus->Connect<Ping>([total](const Ping& p) { *total += p.value; })));
       keep.push_back(total);
       keep.push_back(bus);
     }},
    {"routine resume",
     [](test::TestWorld& t, auto&) {
       for (int i = 0; i < 100; ++i) {
         auto& w = t.Create("waiter").AddComponent<Waiter>();
         // At 0.02 s a frame, the odd ones resume every frame and the even ones about every fifth
         // (0.1 / 0.02), covering both kinds of wait.
         w.StartRoutine(i % 2 ? w.EveryFrame() : w.EveryTenth());
       }
     }},
    {"tween update",
     [](test::TestWorld& t, auto& keep) {
       auto& tweens = t.World().Module<engine::TweenManager>();
       // Sized in full before any tween is made and then kept, because the tweens write into its
       // elements and a reallocation would move them.
       auto fields = std::make_shared<std::vector<float>>(40, 0.0f);
       engine::GameObject& owner = t.Create("owner");
       // Endless loops keep every tween alive, so the measured frames include loop restarts but no
       // tween being created or finished.
       for (int i = 0; i < 40; ++i) tweens.Field(owner, (*fields)[i], 1.0f, 0.5f).SetLoops(-1);
       for (int i = 0; i < 40; ++i) {
         engine::Transform& tr = t.Create("mover").GetTransform();
         // Ten tweens of each kind, mixing loop types and callbacks so that the update and
         // step-complete calls are measured as well.
         switch (i % 4) {
           case 0:
             tweens.Move(tr, {1, 2, 3}, 0.7f).SetLoops(-1, engine::LoopType::Yoyo);
             break;
           case 1:
             tweens.LocalMoveBy(tr, {0, 1, 0}, 0.4f).SetLoops(-1, engine::LoopType::Yoyo).OnUpdate([] {});
             break;
           case 2:
             tweens.LocalRotate(tr, {0, 360, 0}, 1.0f, engine::RotateMode::LocalAxisAdd).SetLoops(-1);
             break;
           default:
             tweens.PunchScale(tr, engine::Vector3(0.2f), 0.5f).SetLoops(-1).OnStepComplete([] {});
         }
       }
       keep.push_back(fields);
     }},
    {"physics step",
     [](test::TestWorld& t, auto&) {
       auto& ground = t.Create("ground");
       ground.GetTransform().SetPosition({0, -0.5f, 0});
       ground.AddComponent<engine::BoxCollider>().size = {40, 1, 40};
       for (int i = 0; i < 20; ++i) {
         auto& crate = t.Create("crate");
         // Five columns by four rows, 2 apart, so unit crates never touch each other: crate 7
         // lands at x = 2 * 2 - 4 = 0, z = 1 * 2 + 3 = 5. At height 0.5 they rest exactly on the
         // ground's top at 0 and have contacts from the beginning.
         crate.GetTransform().SetPosition(
             {static_cast<float>(i % 5) * 2.0f - 4.0f, 0.5f, static_cast<float>(i / 5) * 2.0f + 3.0f});
         crate.AddComponent<engine::BoxCollider>().size = engine::Vector3(1.0f);
         crate.AddComponent<engine::Rigidbody>();
         crate.AddComponent<Contacts>();
       }
       // The zone sits at height 5, clear of the crates, so its trigger contacts come only from
       // the shuttle.
       auto& zone = t.Create("zone");
       zone.GetTransform().SetPosition({0, 5, 0});
       auto& box = zone.AddComponent<engine::BoxCollider>();
       box.size = {3, 3, 3};
       box.isTrigger = true;
       auto& shuttle = t.Create("shuttle");
       shuttle.AddComponent<engine::SphereCollider>().radius = 0.3f;
       shuttle.AddComponent<engine::Rigidbody>().isKinematic = true;
       shuttle.AddComponent<Shuttle>();
     }},
};

// Guards the next test: if the replaced operators were not linked in, the count would stay 0 and
// that test would pass without measuring anything.
TEST(SteadyFrameAllocationTest, TheCounterSeesAnAllocation) {
  alloctest::CountAllocations count;
  auto made = std::make_unique<int>(7);
  EXPECT_EQ(count.Count(), 1u);
  EXPECT_EQ(*made, 7);
}

TEST(SteadyFrameAllocationTest, HotPathsMakeNoHeapAllocationInASteadyFrame) {
  for (const HotPath& path : kHotPaths) {
    SCOPED_TRACE(path.name);
    // A fresh world for each path keeps one scenario's objects and grown pools from influencing
    // the next.
    test::TestWorld t(0.02f);
    std::vector<std::shared_ptr<void>> keep;
    path.build(t, keep);
    // 240 frames at 0.02 s are 4.8 s, several rounds of even the longest one-second tween, so
    // growth that happens at loop ends is over before counting starts.
    t.Frames(240);  // every pool, list and manifold at its working size
    std::uint64_t allocations = 0;
    {
      alloctest::CountAllocations count;
      t.Frames(120);
      // The count is copied out and compared only after the scope ends, so anything the test
      // framework allocates is not counted.
      allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u) << "heap allocations in 120 steady frames";
  }
}

}  // namespace
