/*
 * Pins down the order in which an engine world calls the lifecycle methods of its behaviours. A
 * recording behaviour appends one string per call to a log owned by the fixture; the tests drive
 * the world by whole frames or by direct activation and destruction, then drain the log and
 * compare it with an exact sequence. Because draining empties the log, a comparison covers only
 * the calls made since the previous one. The two fixed-step tests at the end use a counting
 * behaviour instead, to check how many steps a span of time yields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

using engine::Behaviour;
using engine::GameObject;

// Records every lifecycle call as "<label>:<call>".
class Recorder : public Behaviour {
 public:
  Recorder(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}
  // Optional hooks, run after the call itself is noted, so whatever a hook triggers appears in the
  // log behind it. An empty hook is skipped.
  std::function<void()> onUpdate;
  std::function<void()> onStart;
  std::function<void()> onEnable;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override {
    Note("OnEnable");
    if (onEnable) onEnable();
  }
  void Start() override {
    Note("Start");
    if (onStart) onStart();
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* call) { log_.push_back(label_ + ":" + call); }
  std::vector<std::string>& log_;
  std::string label_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // outlives the world, whose teardown still records
  // Frame time of 0.02 s: exactly one fixed step per frame keeps the logs easy to read.
  test::TestWorld t{0.02f};
  using Calls = std::vector<std::string>;

  Recorder& Add(GameObject& go, const std::string& label) { return go.AddComponent<Recorder>(log, label); }
  // Returns the calls recorded so far and leaves the log empty for the next comparison. The swap
  // exchanges contents only, so `log` stays the same object that the recorders refer to.
  Calls Take() {
    Calls out;
    out.swap(log);
    return out;
  }
};

TEST_F(LifecycleTest, CreationRunsAwakeAndOnEnableAtOnceAndStartBeforeTheFirstUpdate) {
  GameObject& go = t.Create("a");
  Add(go, "a");
  // No frame has run yet: both calls come from within AddComponent, because the object is already
  // active.
  EXPECT_EQ(Take(), (Calls{"a:Awake", "a:OnEnable"}));
  t.Frame();
  // Start comes ahead of the first FixedUpdate too, not just ahead of Update.
  EXPECT_EQ(Take(), (Calls{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  t.Frame();
  EXPECT_EQ(Take(), (Calls{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  GameObject& go = t.Create("a");
  go.SetActive(false);
  Add(go, "a");
  t.Frame();
  // Neither adding the component nor running a frame records anything: on an inactive object Awake
  // itself is held back, not only OnEnable.
  EXPECT_TRUE(Take().empty());
  go.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a:Awake", "a:OnEnable"}));
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a:OnDisable", "a:OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwakenedButNeverStartedOrUpdated) {
  GameObject& go = t.Create("a");
  go.SetActive(false);
  Recorder& r = Add(go, "a");
  // Disabling while the object is still inactive takes effect before Awake, so the activation
  // below runs Awake without OnEnable.
  r.SetEnabled(false);
  go.SetActive(true);
  t.Frames(2);
  EXPECT_EQ(Take(), (Calls{"a:Awake"}));
  r.SetEnabled(true);
  t.Frame();
  // Enabling does not repeat Awake. The Start that was still owed runs in the next frame, ahead of
  // the steps.
  EXPECT_EQ(Take(), (Calls{"a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndKeepsChildrenState) {
  GameObject& parent = t.Create("p");
  GameObject& child = t.Create("c", &parent.GetTransform());
  Add(parent, "p");
  Add(child, "c");
  Take();
  parent.SetActive(false);
  // ActiveInHierarchy takes the ancestors into account, while ActiveSelf keeps the child's own
  // flag untouched.
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_EQ(Take(), (Calls{"p:OnDisable", "c:OnDisable"}));
  // The child is already off through its parent, so clearing its own flag records nothing. The
  // effect shows only when the parent comes back without it.
  child.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"p:OnEnable"})) << "the child stays inactive by itself";
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
  GameObject& a = t.Create("a");
  GameObject& b = t.Create("b");
  Recorder& ra = Add(a, "a");
  Add(b, "b");
  t.Frame();
  Take();
  engine::Ref<GameObject> bRef(b);
  ra.onUpdate = [&] {
    if (bRef) t.World().Destroy(*bRef);
  };
  t.Frame();
  // b still gets its Update and LateUpdate in the frame that asked for its destruction; the
  // teardown calls follow the last LateUpdate.
  EXPECT_EQ(Take(), (Calls{"a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate",
                           "b:LateUpdate", "b:OnDisable", "b:OnDestroy"}));
  EXPECT_FALSE(bRef);
  EXPECT_EQ(t.World().ObjectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyImmediateDuringUpdateSkipsTheRestOfThatFrame) {
  GameObject& a = t.Create("a");
  GameObject& b = t.Create("b");
  Recorder& ra = Add(a, "a");
  Add(b, "b");
  t.Frame();
  Take();
  engine::Ref<GameObject> bRef(b);
  ra.onUpdate = [&] {
    if (bRef) t.World().DestroyImmediate(*bRef);
  };
  t.Frame();
  // b had its fixed step before a's Update began and is torn down inside that call, so its own
  // Update and LateUpdate are missing while a carries on with the frame.
  EXPECT_EQ(Take(), (Calls{"a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:OnDisable", "b:OnDestroy",
                           "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsOnTheNextFrame) {
  GameObject& a = t.Create("a");
  Recorder& ra = Add(a, "a");
  t.Frame();
  Take();
  ra.onUpdate = [&] {
    ra.onUpdate = nullptr;
    Add(t.Create("n"), "n");
  };
  t.Frame();
  // n awakens inside a's Update, yet gets no Update or LateUpdate in the frame that created it.
  EXPECT_EQ(Take(), (Calls{"a:FixedUpdate", "a:Update", "n:Awake", "n:OnEnable", "a:LateUpdate"}));
  t.Frame();
  // The newcomer's Start opens the next frame, and from then on n follows a in every step.
  EXPECT_EQ(Take(), (Calls{"n:Start", "a:FixedUpdate", "n:FixedUpdate", "a:Update", "n:Update",
                           "a:LateUpdate", "n:LateUpdate"}));
}

TEST_F(LifecycleTest, StepsKeepCreationOrderWhenBehavioursAreReEnabled) {
  GameObject& go = t.Create("go");
  Recorder& first = Add(go, "1");
  Add(go, "2");
  Add(go, "3");
  t.Frame();
  // Off and on again between two frames: if enabling simply appended the behaviour to the step
  // order, 1 would now run after 3.
  first.SetEnabled(false);
  first.SetEnabled(true);
  Take();
  t.Frame();
  EXPECT_EQ(Take(), (Calls{"1:FixedUpdate", "2:FixedUpdate", "3:FixedUpdate", "1:Update", "2:Update",
                           "3:Update", "1:LateUpdate", "2:LateUpdate", "3:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject& go = t.Create("go");
  Recorder& r = Add(go, "r");
  engine::Ref<Recorder> ref(r);
  Take();
  // Passing the component instead of its object removes that component alone, with the same wait
  // for the end of the frame.
  t.World().Destroy(r);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  t.Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(go.IsAlive());
}

TEST_F(LifecycleTest, ActiveBehaviourCountFollowsEveryWayALifecycleStartsAndStops) {
  GameObject& root = t.Create("root");
  GameObject& go = t.Create("go", &root.GetTransform());
  struct Plain : engine::Component {};
  go.AddComponent<Plain>();  // not a behaviour: never counted
  Recorder& a = Add(go, "a");
  Recorder& b = Add(go, "b");
  EXPECT_EQ(go.ActiveBehaviourCount(), 2);
  a.SetEnabled(false);
  EXPECT_EQ(go.ActiveBehaviourCount(), 1);
  root.SetActive(false);
  EXPECT_EQ(go.ActiveBehaviourCount(), 0);
  // The root brings back only b, since a is still disabled by itself; enabling a then restores the
  // count to 2.
  root.SetActive(true);
  a.SetEnabled(true);
  EXPECT_EQ(go.ActiveBehaviourCount(), 2);
  t.World().DestroyImmediate(b);
  EXPECT_EQ(go.ActiveBehaviourCount(), 1);
  GameObject& dormant = t.World().CreateObject("dormant", {.dormant = true});
  // A behaviour on a dormant object has not begun its lifecycle, so it counts only after Awaken.
  Add(dormant, "d");
  EXPECT_EQ(dormant.ActiveBehaviourCount(), 0);
  t.World().Awaken(dormant);
  EXPECT_EQ(dormant.ActiveBehaviourCount(), 1);
}

TEST_F(LifecycleTest, DormantObjectsWaitForAwaken) {
  GameObject& root = t.World().CreateObject("root", {.dormant = true});
  // The child is not marked dormant itself; being created under a dormant root is enough to keep
  // it silent.
  GameObject& child = t.World().CreateObject("child", {.parent = &root.GetTransform()});
  Add(root, "root");
  Add(child, "child");
  EXPECT_TRUE(Take().empty());
  t.World().Awaken(root);
  EXPECT_EQ(Take(), (Calls{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyingAParentTearsDownTheWholeSubtree) {
  GameObject& p = t.Create("p");
  GameObject& c = t.Create("c", &p.GetTransform());
  Add(p, "p");
  Add(c, "c");
  engine::Ref<GameObject> childRef(c);
  Take();
  t.World().DestroyImmediate(p);
  // Teardown goes through the subtree parent first, with both OnDisable calls before the first
  // OnDestroy. Awakening differs: there the parent gets both of its calls before the child gets
  // any.
  EXPECT_EQ(Take(), (Calls{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
  EXPECT_FALSE(childRef);
  EXPECT_EQ(t.World().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyHappensAfterTheDelayInGameTime) {
  GameObject& go = t.Create("go");
  engine::Ref<GameObject> ref(go);
  // At half speed a frame of 0.02 s gives 0.01 s of game time, so the delay of 0.1 s takes about
  // ten frames. Checking after nine and after eleven keeps the result clear of float rounding at
  // exactly ten.
  t.World().GetTime().SetTimeScale(0.5f);
  t.World().Destroy(go, 0.1f);
  t.Frames(9);  // 0.09 s of game time
  EXPECT_TRUE(ref);
  t.Frames(2);
  EXPECT_FALSE(ref);
}

TEST(FixedStepTest, FiftyStepsPerSecondAndNoneWhenPaused) {
  test::TestWorld t;
  struct Counter : Behaviour {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto& counter = t.Create("c").AddComponent<Counter>();
  t.Seconds(1.0f);
  // 50 steps in one second correspond to a fixed step of 0.02 s.
  EXPECT_EQ(counter.steps, 50);
  t.World().GetTime().SetTimeScale(0.0f);
  t.Seconds(1.0f);
  EXPECT_EQ(counter.steps, 50);
}

TEST(FixedStepTest, ALongFrameIsCappedNotCaughtUpLater) {
  test::TestWorld t;
  struct Counter : Behaviour {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto& counter = t.Create("c").AddComponent<Counter>();
  t.World().Step(0.0f);
  t.World().Step(1.0f);
  EXPECT_EQ(counter.steps, t.World().GetTime().MaxFixedStepsPerFrame());
  // Time beyond the cap is dropped. The next frame of 0.02 s adds exactly one step, where a kept
  // backlog would add more.
  t.World().Step(0.02f);
  EXPECT_EQ(counter.steps, t.World().GetTime().MaxFixedStepsPerFrame() + 1);
}

}  // namespace
