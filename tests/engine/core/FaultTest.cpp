// One behaviour that throws must not end the frame or the game: it is reported, naming the object,
// its component type and the callback, and everything else keeps running.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/TestWorld.h"

namespace {

// Throws from the callback named by `failIn` (once per frame while armed).
class Faulty final : public engine::Behaviour {
 public:
  std::string failIn;
  void Awake() override { Maybe("Awake"); }
  void OnEnable() override { Maybe("OnEnable"); }
  void Start() override { Maybe("Start"); }
  void FixedUpdate() override { Maybe("FixedUpdate"); }
  void Update() override { Maybe("Update"); }
  void LateUpdate() override { Maybe("LateUpdate"); }
  void OnDisable() override { Maybe("OnDisable"); }
  void OnDestroy() override { Maybe("OnDestroy"); }

 private:
  void Maybe(const char* callback) {
    if (failIn == callback) throw std::runtime_error(std::string("broken ") + callback);
  }
};

class Counter final : public engine::Behaviour {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

// Faulty is made dormant so that its callback is chosen before Awake.
Faulty& MakeFaulty(engine::World& world, const std::string& failIn) {
  engine::GameObject& go = world.CreateObject("Broken", {.dormant = true});
  auto& faulty = go.AddComponent<Faulty>();
  faulty.failIn = failIn;
  world.Awaken(go);
  return faulty;
}

TEST(FaultTest, AThrowingCallbackIsReportedAndTheFrameGoesOn) {
  for (const char* callback :
       {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}) {
    SCOPED_TRACE(callback);
    test::TestWorld t(0.02f);  // one fixed step a frame
    auto& before = t.Create("Before").AddComponent<Counter>();
    Faulty& faulty = MakeFaulty(t.World(), callback);
    auto& after = t.Create("After").AddComponent<Counter>();
    t.Frames(2);
    t.World().Destroy(faulty.GetGameObject());
    t.Frames(2);
    EXPECT_EQ(before.updates, 4);
    EXPECT_EQ(after.updates, 4);
    EXPECT_FALSE(t.World().InFrame());
    EXPECT_EQ(t.World().Find("Broken"), nullptr) << "destroyed all the same";
    EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error,
                                 std::string("'Broken' (") + "(anonymous namespace)::Faulty): " + callback +
                                     " threw std::runtime_error: broken " + callback))
        << (t.Log().Lines().empty() ? "" : t.Log().Lines().back().text);
  }
}

TEST(FaultTest, AThrowingPhaseHookIsReportedAndTheOtherHooksRun) {
  test::TestWorld t;
  int later = 0;
  t.World().AddPhaseHook(engine::FramePhase::Tweens, [] { throw std::logic_error("hook failed"); });
  t.World().AddPhaseHook(engine::FramePhase::Tweens, [&] { ++later; });
  t.Frames(3);
  EXPECT_EQ(later, 3);
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 3);
  EXPECT_TRUE(t.Log().Contains("A Tweens hook threw std::logic_error: hook failed"));
}

}  // namespace
