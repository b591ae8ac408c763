/*
 * Steps worlds at 60 frames a second and records the frame numbers in which timers fire. The tests
 * cover one-shots on both clocks, intervals, firing order within a frame, and the ways a timer
 * ends: firing, being disposed, or losing its owner or world. Callbacks run while a frame is
 * stepped, so nothing fires until Frame, Frames or Seconds is called.
 */
#include "engine/reactive/Timers.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

using engine::reactive::Subscription;
using engine::reactive::Timers;
using Clock = Timers::Clock;

// Starts a timer from its first Update, as game components do.
struct Starter : engine::Behaviour {
  std::function<void()> onFirstUpdate;
  void Update() override {
    // The member is emptied before the call, so later Updates do nothing, and the running function
    // lives in the local `fn`.
    if (auto fn = std::exchange(onFirstUpdate, nullptr)) fn();
  }
};

class TimersTest : public ::testing::Test {
 protected:
  Timers& timers() { return t.World().Module<Timers>(); }
  std::int64_t Frame() { return t.World().GetTime().FrameCount(); }
  test::TestWorld t;  // 60 frames a second
};

TEST_F(TimersTest, AOneShotFiresOnceAfterItsSecondsOnItsClock) {
  struct Case {
    Clock clock;
    float timeScale;
    std::int64_t firesInFrame;  // -1: not within 200 frames
  };
  // One second is 60 frames at scale 1. On the game clock half speed doubles that to 120, double
  // speed halves it to 30 and scale 0 never gets there; the unscaled clock stays at 60 throughout.
  const Case cases[] = {
      {Clock::Game, 1.0f, 60}, {Clock::Game, 0.5f, 120},    {Clock::Game, 2.0f, 30},
      {Clock::Game, 0.0f, -1}, {Clock::Unscaled, 0.5f, 60}, {Clock::Unscaled, 0.0f, 60},
  };
  for (const Case& c : cases) {
    // A new world for each case restarts the frame count, so the recorded frame number is also the
    // delay in frames.
    test::TestWorld w;
    w.World().GetTime().SetTimeScale(c.timeScale);
    std::vector<std::int64_t> fired;
    Subscription s = w.World().Module<Timers>().After(
        1.0f, [&] { fired.push_back(w.World().GetTime().FrameCount()); }, c.clock);
    w.Frames(200);
    const auto label = ::testing::Message()
                       << "clock " << static_cast<int>(c.clock) << " scale " << c.timeScale;
    if (c.firesInFrame < 0) {
      EXPECT_TRUE(fired.empty()) << label;
      EXPECT_TRUE(s.IsActive()) << label;
    } else {
      EXPECT_EQ(fired, std::vector<std::int64_t>{c.firesInFrame}) << label;
      EXPECT_FALSE(s.IsActive()) << label << ": a fired one-shot has ended";
    }
  }
}

TEST_F(TimersTest, ATimerStartedDuringAFrameCountsFromThatFrame) {
  std::int64_t startedIn = 0;
  std::int64_t firedIn = 0;
  std::int64_t zeroIn = 0;
  // Holds the handles beyond the callback that creates them; dropping them there would end both
  // timers before they fire.
  std::vector<Subscription> keep;
  // Five frames pass before the starter exists, so its first Update falls in frame 6. A timer
  // counting from the world's start would fire too early.
  t.Frames(5);
  t.Create("starter").AddComponent<Starter>().onFirstUpdate = [&] {
    startedIn = Frame();
    keep.push_back(timers().After(1.0f, [&] { firedIn = Frame(); }));
    keep.push_back(timers().After(0.0f, [&] { zeroIn = Frame(); }));
  };
  t.Frames(100);
  EXPECT_EQ(startedIn, 6);
  EXPECT_EQ(zeroIn, startedIn) << "a zero delay fires in the Timers phase of the same frame";
  EXPECT_EQ(firedIn, startedIn + 60);
}

TEST_F(TimersTest, AnIntervalRepeatsUntilDisposedAndTheOrderIsTheStartOrder) {
  std::vector<std::string> log;
  // Declared first so that the callback can capture it and dispose it from within.
  Subscription every;
  int calls = 0;
  every = timers().Every(0.5f, [&] {
    log.push_back("every@" + std::to_string(Frame()));
    if (++calls == 3) every.Dispose();  // from inside its own callback
  });
  // Due in frame 30 like the interval's first call, but started later, so it is logged second.
  Subscription once = timers().After(0.5f, [&] { log.push_back("once@" + std::to_string(Frame())); });
  t.Frames(240);
  EXPECT_EQ(log, (std::vector<std::string>{"every@30", "once@30", "every@60", "every@90"}));
  EXPECT_EQ(timers().PendingCount(), 0u);
  // A period of zero is refused with an exception when the timer is started.
  EXPECT_THROW((void)timers().Every(0.0f, [] {}), std::invalid_argument);
}

TEST_F(TimersTest, ADisposedTimerNeverFiresEvenWhenDueInTheSameFrame) {
  int fired = 0;
  Subscription second;
  Subscription first = timers().After(0.25f, [&] {
    ++fired;
    // Both timers fall due in frame 15, so `second` is cancelled after the frame's firing has
    // begun and must still be skipped. A wrong call would show as 10 or 100 in the sum.
    second.Dispose();
  });
  second = timers().After(0.25f, [&] { fired += 10; });
  Subscription stopped = timers().After(0.1f, [&] { fired += 100; });
  stopped.Dispose();
  t.Seconds(1.0f);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimersTest, ATimerTiedToItsOwnerNeverFiresOnceTheOwnerIsDestroyed) {
  int fired = 0;
  auto& commuter = t.Create("commuter");
  auto& other = t.Create("other");
  timers().After(1.0f, [&] { ++fired; }).AddTo(commuter);
  timers().After(1.0f, [&] { fired += 10; }).AddTo(other);
  t.Frames(10);
  // Destroyed in frame 10, well before the timer is due in frame 60; the two seconds that follow
  // take the other timer past its due time.
  t.World().Destroy(commuter);
  t.Seconds(2.0f);
  EXPECT_EQ(fired, 10);
  EXPECT_EQ(timers().PendingCount(), 0u);
}

TEST_F(TimersTest, DisposingAfterTheWorldIsGoneIsHarmless) {
  // Outlives the world and its Timers module, so IsActive and Dispose must work without touching
  // either.
  Subscription outliving;
  int fired = 0;
  {
    test::TestWorld w;
    outliving = w.World().Module<Timers>().After(5.0f, [&] { ++fired; });
    w.Frames(3);
  }
  EXPECT_FALSE(outliving.IsActive());
  outliving.Dispose();
  EXPECT_EQ(fired, 0);
}

}  // namespace

namespace {

// Periods far below a frame (down to ones too small to move a due time at all): each fires once a
// frame, and the frame ends.
TEST_F(TimersTest, AnIntervalFarShorterThanAFrameFiresOnceAFrame) {
  // Moves the clock to about one second first. Near 1 a double cannot represent a step of 1e-30,
  // so adding the period leaves the due time where it was, and a loop that repeats until the due
  // time has passed would never end.
  t.Frames(60);
  for (float period : {1e-3f, 1e-9f, 1e-14f, 1e-30f, std::numeric_limits<float>::denorm_min()}) {
    int calls = 0;
    // The handle goes out of scope with each pass, so earlier periods do not keep firing alongside
    // the next.
    Subscription every = timers().Every(period, [&] { ++calls; });
    t.Frames(3);
    EXPECT_EQ(calls, 3) << period;
  }
}

}  // namespace
