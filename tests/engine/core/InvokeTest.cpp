/*
 * Checks delayed and repeating calls that a behaviour schedules on its own member functions. Calls
 * are queued with Invoke or InvokeRepeating, run by the world during its frames once their game
 * time is due, and dropped by CancelInvoke or when the object is destroyed. The caller behaviour
 * notes the time of each run and whether the call still counted as pending during it. Frames last
 * 1/60 s unless a test steps the world by hand.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/InvokeScheduler.h"
#include "support/TestWorld.h"

namespace {

using engine::Behaviour;

class Caller : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  std::vector<double> fireTimes;
  int pings = 0;
  bool rescheduleSelf = false;
  bool pendingInsideFire = true;

  void Fire() {
    fireTimes.push_back(GetWorld().GetTime().GameTimePrecise());
    // Read while the call is running: a single call is already off the list, but a repeating one
    // is still on it.
    pendingInsideFire = IsInvoking(&Caller::Fire);
    if (rescheduleSelf) Invoke(&Caller::Fire, 0.5f);
    if (log) log->push_back("Fire");
  }
  void Ping() {
    ++pings;
    if (log) log->push_back("Ping");
  }
};

// A behaviour whose member function doesn't belong to Caller, used to provoke the wrong-type
// error.
class Unrelated : public Behaviour {
 public:
  void Act() {}
};

class InvokeTest : public ::testing::Test {
 protected:
  test::TestWorld t;  // 60 frames a second
  engine::GameObject& go = t.Create("caller");
  Caller& caller = go.AddComponent<Caller>();
  double Now() { return t.World().GetTime().GameTimePrecise(); }
};

struct DelayCase {
  const char* name;
  float delay;
  float timeScale;
  int expectedFrame;  // the frame in which the call runs
};

TEST_F(InvokeTest, RunsOnceAfterItsDelayInGameTime) {
  // The delay counts scaled time: at scale 0.5 each frame adds 1/120 s, so 1 s takes 120 frames.
  const DelayCase cases[] = {
      {"delay 0 runs in the next frame", 0.0f, 1.0f, 1},
      {"1 s at scale 1", 1.0f, 1.0f, 60},
      {"1 s at scale 0.5 takes 2 s of frames", 1.0f, 0.5f, 120},
      {"negative delay counts as 0", -3.0f, 1.0f, 1},
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one caller, so the times of the previous case are cleared first.
    caller.fireTimes.clear();
    t.World().GetTime().SetTimeScale(c.timeScale);
    caller.Invoke(&Caller::Fire, c.delay);
    EXPECT_TRUE(caller.IsInvoking(&Caller::Fire));
    // Stops one frame short to show the call isn't early. The three frames after it cover the due
    // frame and two more, which would reveal a second run.
    t.Frames(c.expectedFrame - 1);
    EXPECT_TRUE(caller.fireTimes.empty());
    t.Frames(3);
    EXPECT_EQ(caller.fireTimes.size(), 1u);
    EXPECT_FALSE(caller.IsInvoking());
    EXPECT_FALSE(caller.pendingInsideFire) << "a single call leaves the list before it runs";
  }
}

TEST_F(InvokeTest, RepeatsAtItsRateUntilCancelled) {
  caller.InvokeRepeating(&Caller::Fire, 0.5f, 0.25f);
  t.Seconds(1.0f);
  // First after 0.5 s, then every 0.25 s: 0.5, 0.75 and 1.0.
  ASSERT_EQ(caller.fireTimes.size(), 3u);
  EXPECT_NEAR(caller.fireTimes[0], 0.5, 1e-4);
  EXPECT_NEAR(caller.fireTimes[1], 0.75, 1e-4);
  EXPECT_NEAR(caller.fireTimes[2], 1.0, 1e-4);
  EXPECT_TRUE(caller.pendingInsideFire);

  // A long frame is made up one call per frame, keeping the rate on average.
  t.World().Step(1.0f);
  // The 1 s step makes four calls due, at 1.25, 1.5, 1.75 and 2.0, but only one runs in it. The
  // three short frames that follow run the others, giving 3 + 1 + 3 = 7.
  EXPECT_EQ(caller.fireTimes.size(), 4u);
  t.Frames(3);
  EXPECT_EQ(caller.fireTimes.size(), 7u);

  caller.CancelInvoke(&Caller::Fire);
  EXPECT_FALSE(caller.IsInvoking());
  t.Seconds(1.0f);
  EXPECT_EQ(caller.fireTimes.size(), 7u);
}

TEST_F(InvokeTest, CancelByOperationOrAllAndSelfRescheduling) {
  caller.Invoke(&Caller::Fire, 0.1f);
  caller.Invoke(&Caller::Ping, 0.1f);
  // Cancelling by function leaves other calls of the same behaviour queued, even with the same due
  // time.
  caller.CancelInvoke(&Caller::Fire);
  EXPECT_FALSE(caller.IsInvoking(&Caller::Fire));
  EXPECT_TRUE(caller.IsInvoking(&Caller::Ping));
  t.Seconds(0.2f);
  EXPECT_TRUE(caller.fireTimes.empty());
  EXPECT_EQ(caller.pings, 1);

  caller.Invoke(&Caller::Fire, 0.1f);
  caller.InvokeRepeating(&Caller::Ping, 0.1f, 0.1f);
  caller.CancelInvoke();
  EXPECT_FALSE(caller.IsInvoking());
  t.Seconds(0.5f);
  EXPECT_TRUE(caller.fireTimes.empty());
  EXPECT_EQ(caller.pings, 1);

  // Fire queues itself again from inside its own run, so the calls land at about 0.5, 1.0 and 1.5
  // s.
  caller.rescheduleSelf = true;
  caller.Invoke(&Caller::Fire, 0.5f);
  t.Seconds(1.5f);
  ASSERT_EQ(caller.fireTimes.size(), 3u);
  EXPECT_NEAR(caller.fireTimes[2] - caller.fireTimes[1], 0.5, 1e-4);
}

TEST_F(InvokeTest, CallsDueInOneFrameRunInOrderOfDueTime) {
  std::vector<std::string> log;
  caller.log = &log;
  caller.Invoke(&Caller::Fire, 0.5f);
  caller.Invoke(&Caller::Ping, 0.3f);
  // One long step makes both due together. Ping at 0.3 s runs before Fire at 0.5 s, although it
  // was queued second.
  t.World().Step(1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"Ping", "Fire"}));
}

TEST_F(InvokeTest, KeepsRunningWhileDisabledOrInactiveAndEndsWithTheObject) {
  caller.InvokeRepeating(&Caller::Ping, 0.0f, 0.1f);
  caller.SetEnabled(false);
  go.SetActive(false);
  t.Seconds(0.35f);
  EXPECT_EQ(caller.pings, 4);  // at 0 (the first frame), 0.1, 0.2 and 0.3

  engine::GameObject& doomed = t.Create("doomed");
  Caller& other = doomed.AddComponent<Caller>();
  // Due well within the second that follows, but its object is destroyed first, and the pending
  // call goes with it.
  other.Invoke(&Caller::Fire, 0.5f);
  t.World().Destroy(doomed);
  t.Seconds(1.0f);  // under ASan a call on the freed behaviour would fail here
  EXPECT_EQ(t.World().Module<engine::InvokeScheduler>().PendingCount(), 1u);  // only the repeating Ping
}

TEST_F(InvokeTest, MisuseFailsLoudly) {
  try {
    caller.InvokeRepeating(&Caller::Ping, 1.0f, 0.0f);
    ADD_FAILURE() << "rate 0 accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("rate must be > 0"), std::string::npos);
  }
  EXPECT_THROW(caller.InvokeRepeating(&Caller::Ping, 1.0f, -1.0f), std::invalid_argument);
  // The function belongs to a class the caller is not an instance of, so it is refused when
  // scheduled, not when due.
  EXPECT_THROW(caller.Invoke(&Unrelated::Act, 1.0f), std::logic_error);
  // None of the refused calls left anything in the queue.
  EXPECT_FALSE(caller.IsInvoking());
}

}  // namespace
