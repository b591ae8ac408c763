/*
 * Runs coroutines in a test world frame by frame and checks when their steps run, how their waits
 * end and what ends them early. Routines and Update write to one shared log, so the order of work
 * inside a frame shows as the order of its lines. The first step runs inside StartRoutine, and
 * later steps run in a pass after Update. Tests advance the world with Frame() or Frames() and
 * then take the log, which empties it for the next check. Whether a coroutine frame was released
 * is seen through a local whose destructor sets a flag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "support/TestWorld.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using Log = std::vector<std::string>;

// Sets its flag when the frame that holds it is released.
struct ReleaseProbe {
  // Must point to a flag that outlives the coroutine frame, since it is written while the frame is
  // torn down.
  bool* released;
  ~ReleaseProbe() { *released = true; }
};

class Host : public Behaviour {
 public:
  explicit Host(Log& log) : log_(log) {}
  Log& log_;
  std::function<void()> onUpdate;
  bool logUpdates = true;

  // Notes `label` + step number, waiting one frame between steps, `steps` times (forever if < 0).
  Routine CR_Count(std::string label, int steps = -1, bool* released = nullptr) {
    // Takes the probe's write when the caller passes no flag. Declared before the probe, so it is
    // destroyed after it.
    bool unused = false;
    ReleaseProbe probe{released ? released : &unused};
    // With label "a" and 2 steps this logs a0, waits, logs a1, waits and logs aend, so the end
    // comes two frames after the start. With 0 steps the end is logged at once.
    for (int i = 0; steps < 0 || i < steps; ++i) {
      log_.push_back(label + std::to_string(i));
      co_await NextFrame();
    }
    log_.push_back(label + "end");
  }

 protected:
  void Update() override {
    if (logUpdates) log_.push_back("Update");
    if (onUpdate) onUpdate();
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // Declared before the world, so it is destroyed after it: hosts in the world keep a reference to
  // this log.
  Log log;
  test::TestWorld t;
  GameObject& go = t.Create("host");
  Host& host = go.AddComponent<Host>(log);

  Log Take() {
    Log out;
    out.swap(log);
    return out;
  }
  int Running() { return static_cast<int>(t.World().Module<engine::RoutineScheduler>().RunningCount()); }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndLaterStepsAfterUpdate) {
  RoutineHandle h = host.StartRoutine(host.CR_Count("a", 2));
  EXPECT_EQ(Take(), (Log{"a0"}));
  t.Frame();
  EXPECT_EQ(Take(), (Log{"Update", "a1"}));
  t.Frame();
  EXPECT_EQ(Take(), (Log{"Update", "aend"}));
  EXPECT_FALSE(t.World().Module<engine::RoutineScheduler>().IsRunning(h));
  t.Frame();
  EXPECT_EQ(Take(), (Log{"Update"}));
}

TEST_F(RoutineTest, ResumesInStartOrderAndWhatStartsDuringThePassWaitsForTheNextFrame) {
  Host& other = t.Create("other").AddComponent<Host>(log);
  other.logUpdates = false;
  host.onUpdate = [&] {
    // Started in Update: a one-frame wait must not end in this frame's pass.
    if (t.World().GetTime().FrameCount() == 1) other.StartRoutine(other.CR_Count("u", 1));
  };
  auto starter = [&]() -> Routine {
    log.push_back("s0");
    co_await NextFrame();
    other.StartRoutine(other.CR_Count("n", 1));  // during the pass
    co_await NextFrame();
    log.push_back("s2");
  };
  host.StartRoutine(starter());
  host.StartRoutine(host.CR_Count("b", 2));
  // Drops s0 and b0, which were logged by the first steps inside StartRoutine.
  Take();
  t.Frame();
  // Update starts "u", whose u0 appears at once. The pass then resumes the starter, which starts
  // "n", and after it "b". Neither "u" nor "n" is resumed in this frame, or uend and nend would be
  // here too.
  EXPECT_EQ(Take(), (Log{"Update", "u0", "n0", "b1"}));
  t.Frame();
  // Start order holds across frames: the starter, "b", "u" from Update, then "n" from the pass.
  EXPECT_EQ(Take(), (Log{"Update", "s2", "bend", "uend", "nend"}));
}

TEST_F(RoutineTest, StepsAndConditionsThatStartManyRoutinesStillWaitOnTheirOwnWaits) {
  // Every start may move the scheduler's records under the running step or condition.
  Host& other = t.Create("other").AddComponent<Host>(log);
  host.logUpdates = other.logUpdates = false;
  int childrenDone = 0;
  auto child = [&]() -> Routine {
    co_await engine::WaitForSeconds(0.5f);
    ++childrenDone;
  };
  auto startChildren = [&] {
    for (int i = 0; i < 100; ++i) other.StartRoutine(child());
  };
  auto starter = [&]() -> Routine {
    startChildren();  // in the first step, inside StartRoutine
    co_await NextFrame();
    log.push_back("s1");
    startChildren();  // in the pass
    co_await NextFrame();
    log.push_back("s2");
  };
  int checks = 0;
  auto waiter = [&]() -> Routine {
    // The condition itself starts 100 routines while the scheduler is evaluating it, so the
    // scheduler must not hold on to a record's old place across the call.
    co_await engine::WaitUntil([&] {
      startChildren();
      return ++checks == 3;
    });
    log.push_back("w");
  };
  host.StartRoutine(starter());
  host.StartRoutine(waiter());
  t.Frame();
  EXPECT_EQ(Take(), (Log{"s1"}));
  t.Frame();
  EXPECT_EQ(Take(), (Log{"s2", "w"}));
  t.Frames(3);
  // Once the condition has held it is not asked again, so the count stays at 3.
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(checks, 3);
  t.Frames(30);
  // The starter begins 100 children in its first step and 100 in the pass; the condition begins
  // 100 in each of its 3 checks. The last of them start in frame 2, and their 0.5 s is 30 frames,
  // well within the 33 that follow.
  EXPECT_EQ(childrenDone, 500);
  EXPECT_EQ(Running(), 0);
}

struct TimedCase {
  const char* name;
  float timeScale;
  bool realtime;
  // For game time this is 60 divided by the scale: at 0.5 a frame adds 1/120 s, so 1 s takes 120
  // frames.
  int expectedFrames;  // at 60 frames a second, for a 1 s wait
};

TEST_F(RoutineTest, WaitsForSecondsOfGameOrRealTime) {
  const TimedCase cases[] = {
      {"game time at scale 1", 1.0f, false, 60},
      {"game time at scale 0.5 takes twice the frames", 0.5f, false, 120},
      {"game time at scale 2", 2.0f, false, 30},
      {"real time ignores the scale", 0.5f, true, 60},
  };
  for (const TimedCase& c : cases) {
    SCOPED_TRACE(c.name);
    t.World().GetTime().SetTimeScale(c.timeScale);
    bool done = false;
    // A coroutine reaches the captures through the closure object, which must therefore live until
    // the last step. Here the routine ends before the loop body does.
    auto wait = [&]() -> Routine {
      if (c.realtime) {
        co_await engine::WaitForSecondsRealtime(1.0f);
      } else {
        co_await engine::WaitForSeconds(1.0f);
      }
      done = true;
    };
    host.StartRoutine(wait());
    // One frame short must not be enough and the next one must be, which pins the exact frame.
    t.Frames(c.expectedFrames - 1);
    EXPECT_FALSE(done);
    t.Frame();
    EXPECT_TRUE(done);
  }
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsOneFrameAndTimeScaleZeroHoldsGameTimeWaits) {
  int step = 0;
  auto routine = [&]() -> Routine {
    co_await engine::WaitForSeconds(0.0f);
    step = 1;
    co_await engine::WaitForSeconds(0.1f);
    step = 2;
  };
  host.StartRoutine(routine());
  EXPECT_EQ(step, 0);
  t.Frame();
  EXPECT_EQ(step, 1);
  // Set while the 0.1 s wait is under way: 100 frames add no game time to it, and at scale 1 it
  // still needs its 6 frames.
  t.World().GetTime().SetTimeScale(0.0f);
  t.Frames(100);
  EXPECT_EQ(step, 1);
  t.World().GetTime().SetTimeScale(1.0f);
  t.Frames(6);
  EXPECT_EQ(step, 2);
}

TEST_F(RoutineTest, WaitUntilChecksAtOnceThenOncePerFrame) {
  int checks = 0;
  bool open = false;
  bool passed = false;
  auto routine = [&]() -> Routine {
    co_await engine::WaitUntil([&] {
      ++checks;
      return open;
    });
    passed = true;
  };
  host.StartRoutine(routine());
  EXPECT_EQ(checks, 1);
  t.Frames(3);
  // One check inside StartRoutine and one in each of the 3 frames.
  EXPECT_EQ(checks, 4);
  EXPECT_FALSE(passed);
  open = true;
  t.Frame();
  EXPECT_TRUE(passed);
  EXPECT_EQ(checks, 5);

  // A condition that already holds does not wait at all.
  passed = false;
  host.StartRoutine(routine());
  EXPECT_TRUE(passed);
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndTheOuterGoesOnInTheFrameItEnds) {
  auto outer = [&]() -> Routine {
    log.push_back("o0");
    co_await host.CR_Count("c", 1);
    log.push_back("o1");
    co_await host.CR_Count("d", 0);  // ends without waiting: no frame lost
    log.push_back("o2");
  };
  host.StartRoutine(outer());
  EXPECT_EQ(Take(), (Log{"o0", "c0"}));
  t.Frame();
  // The whole chain runs in one frame: "c" ends, the outer routine goes on, "d" runs through
  // without a wait, and the outer routine ends too.
  EXPECT_EQ(Take(), (Log{"Update", "cend", "o1", "dend", "o2"}));
  EXPECT_EQ(Running(), 0);
}

TEST_F(RoutineTest, NestedExceptionReachesTheOuterRoutine) {
  auto failing = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  std::string caught;
  auto outer = [&]() -> Routine {
    try {
      // The inner routine throws in a later frame, when the pass resumes it, and the exception
      // must surface at this co_await.
      co_await failing();
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  };
  host.StartRoutine(outer());
  t.Frame();
  EXPECT_EQ(caught, "boom");
  EXPECT_EQ(Running(), 0);
}

TEST_F(RoutineTest, AwaitingAHandleGoesOnOnceThatRoutineHasEnded) {
  RoutineHandle worker = host.StartRoutine(host.CR_Count("w", 2));
  // The handle is a by-value parameter, so the coroutine frame keeps its own copy after the call
  // has returned.
  auto waiter = [&](RoutineHandle other) -> Routine {
    co_await other;
    log.push_back("after");
  };
  host.StartRoutine(waiter(worker));
  t.Frames(2);  // the worker, started first, ends in frame 2 before the waiter's turn
  EXPECT_EQ(Take(), (Log{"w0", "Update", "w1", "Update", "wend", "after"}));

  host.StartRoutine(waiter(worker));  // already ended: no wait
  EXPECT_EQ(Take(), (Log{"after"}));
}

TEST_F(RoutineTest, ARoutineWaitingForItselfIsAnError) {
  RoutineHandle self;
  bool started = false;
  auto routine = [&]() -> Routine {
    // This wait is needed: the first step runs inside StartRoutine, before its result is assigned
    // to `self`.
    co_await NextFrame();
    started = true;
    co_await self;
  };
  self = host.StartRoutine(routine());
  t.Frame();
  EXPECT_TRUE(started);
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, "waits for itself"));
  // The routine is ended with the error instead of waiting forever.
  EXPECT_EQ(Running(), 0);
}

struct EndCase {
  const char* name;
  std::function<void(test::TestWorld&, GameObject&, Host&, RoutineHandle)> end;
};

TEST_F(RoutineTest, EndsForGoodAndReleasesItsFrame) {
  const EndCase cases[] = {
      {"object deactivated", [](auto&, GameObject& go, Host&, RoutineHandle) { go.SetActive(false); }},
      {"object deactivated and at once reactivated",
       [](auto&, GameObject& go, Host&, RoutineHandle) {
         // Switching the object back on must not revive the routine.
         go.SetActive(false);
         go.SetActive(true);
       }},
      {"parent deactivated",
       [](auto&, GameObject& go, Host&, RoutineHandle) {
         go.GetTransform().Parent()->GetGameObject().SetActive(false);
       }},
      {"object destroyed",
       [](test::TestWorld& t, GameObject& go, Host&, RoutineHandle) { t.World().Destroy(go); }},
      {"object destroyed at once",
       [](test::TestWorld& t, GameObject& go, Host&, RoutineHandle) { t.World().DestroyImmediate(go); }},
      {"behaviour destroyed",
       [](test::TestWorld& t, GameObject&, Host& h, RoutineHandle) { t.World().Destroy(h); }},
      {"stopped by handle", [](auto&, GameObject&, Host& h, RoutineHandle r) { h.StopRoutine(r); }},
      {"all stopped", [](auto&, GameObject&, Host& h, RoutineHandle) { h.StopAllRoutines(); }},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& parent = t.Create("parent");
    GameObject& child = t.Create("child", &parent.GetTransform());
    Host& h = child.AddComponent<Host>(log);
    bool released = false;
    // Negative steps make it endless, so only the case's own action can end it.
    RoutineHandle r = h.StartRoutine(h.CR_Count("r", -1, &released));
    t.Frame();
    c.end(t, child, h, r);
    t.Frame();  // a destroy requested in the frame is carried out at its end
    Take();
    EXPECT_TRUE(released);
    t.Frames(2);
    // The number of lines differs by case, since the host of a stopped or reactivated object goes
    // on updating beside the fixture's host. Only a routine's line would be wrong.
    for (const std::string& line : Take()) EXPECT_EQ(line, "Update") << "resumed after its end";
    EXPECT_EQ(Running(), 0);
    // Clears the case's objects through the parent, which none of the cases destroys; the child
    // and its host may be gone by now.
    t.World().DestroyImmediate(parent);
  }
}

TEST_F(RoutineTest, DisablingTheBehaviourAloneDoesNotStopIt) {
  host.StartRoutine(host.CR_Count("r", 3));
  host.SetEnabled(false);
  Take();
  t.Frames(3);
  // No "Update" lines, as the behaviour is disabled, yet the routine goes through all its steps.
  EXPECT_EQ(Take(), (Log{"r1", "r2", "rend"}));
}

TEST_F(RoutineTest, ARoutineThatEndsItsOwnObjectRunsToItsNextWaitAndNoFurther) {
  bool released = false;
  auto routine = [&]() -> Routine {
    ReleaseProbe probe{&released};
    co_await NextFrame();
    // Destroys the routine's own object in the middle of a step. The step must still finish, so
    // the frame can be released only once it reaches the next wait. The fixture's `go` and `host`
    // must not be used after this.
    t.World().DestroyImmediate(go);
    log.push_back("still running");
    co_await NextFrame();
    log.push_back("resumed");
  };
  host.StartRoutine(routine());
  t.Frames(3);
  EXPECT_EQ(Take(), (Log{"Update", "still running"}));
  EXPECT_TRUE(released);
}

TEST_F(RoutineTest, MisuseFailsLoudly) {
  Host& other = t.Create("other").AddComponent<Host>(log);
  RoutineHandle foreign = other.StartRoutine(other.CR_Count("o"));
  EXPECT_THROW(host.StopRoutine(foreign), std::logic_error);

  Routine empty;
  EXPECT_THROW(host.StartRoutine(std::move(empty)), std::logic_error);

  // Comes last, because the checks above need a host on an active object to fail for their own
  // reasons.
  go.SetActive(false);
  try {
    host.StartRoutine(host.CR_Count("x"));
    ADD_FAILURE() << "started on an inactive object";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("inactive"), std::string::npos);
  }
}

// With no waits the throw happens inside StartRoutine and reaches its caller. With one wait it
// happens in the pass, where the starter is no longer on the stack, so it goes to the log.
TEST_F(RoutineTest, ExceptionsEndTheRoutineFirstStepToTheCallerLaterToTheLog) {
  auto failing = [](int waits) -> Routine {
    for (int i = 0; i < waits; ++i) co_await NextFrame();
    throw std::runtime_error("broken step");
  };
  EXPECT_THROW(host.StartRoutine(failing(0)), std::runtime_error);
  host.StartRoutine(failing(1));
  t.Frame();
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, "broken step"));
  EXPECT_EQ(Running(), 0);
}

TEST(RoutineWorldTest, AWorldTornDownWithWaitingRoutinesReleasesThem) {
  // The log and the flag stand outside the block because the world's teardown still writes to the
  // flag.
  Log log;
  bool released = false;
  {
    test::TestWorld t;
    Host& host = t.Create("host").AddComponent<Host>(log);
    host.StartRoutine(host.CR_Count("r", -1, &released));
    t.Frames(2);
  }
  EXPECT_TRUE(released);
}

}  // namespace
