// The third close call starts the ride; the ride lasts 5 s of game time; the power sensor stays a
// quarter second longer; a count carried over from an earlier attempt shows (or starts the ride) at
// once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PowerupRig.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "gameplay/stack/ResourceDropDestroy.h"

namespace playtest {
namespace {

// Runs power-up rides on the rig and checks the logged order, the active sensors and the timing. A
// ride begins through three passes of a commuter, by a direct StartPowerup() call, or from a count
// stored before waking. The tests of a stored count build and wake the rig themselves, because
// Start() clears the log after the first frame and would remove the very lines they check.
class Powerup : public PowerupRig, public ::testing::Test {
 protected:
  void Start() {
    Build();
    Wake();
    t.Frame();
    log.clear();
  }
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

TEST_F(Powerup, TheThirdCloseCallFillsTheBarAndStartsTheRideBeforeItsPopup) {
  Start();
  engine::GameObject& a = Commuter("A", {1, 0, 0});
  Pass(a);
  Pass(a);
  Pass(a);
  EXPECT_EQ(log, (std::vector<std::string>{"progress 0.333", "popup +10 @(0.00,2.00,0.00) not white",
                                           "progress 0.667", "popup +10 @(0.00,2.00,0.00) not white",
                                           "progress 1.000", "start 5.000",
                                           "popup +10 @(0.00,2.00,0.00) not white"}));
  EXPECT_EQ(storage.CurrentScore(), 30);
  EXPECT_EQ(Stored(), 0);  // reset without a progress signal
  EXPECT_FALSE(On(closeCall));
  EXPECT_FALSE(On(punch));
  EXPECT_TRUE(On(power));
  EXPECT_TRUE(mover->_powerup);
  EXPECT_TRUE(board->ActiveSelf());
}

// A need of 0 close calls would make every close call an infinite progress: it is refused, named,
// and the default need of three is used instead.
TEST_F(Powerup, ANeedOfNoCloseCallsIsRefusedForTheDefault) {
  engine::LogCapture errors;
  Build();
  powerup->closeCallToPower = 0;
  Wake();
  t.Frame();
  log.clear();
  engine::GameObject& a = Commuter("A", {1, 0, 0});
  Pass(a);
  EXPECT_EQ(log.front(), "progress 0.333");
  EXPECT_TRUE(
      errors.Contains(engine::LogLevel::Error, "closeCallToPower must be from 1 to 1000, not 0; 3 is used"));
}

TEST_F(Powerup, TheRideEndsAfterFiveSecondsOfGameTimeAndThePowerSensorAQuarterSecondLater) {
  Start();
  const float started = World().GetTime().GameTime();
  powerup->StartPowerup();
  // The limit of 400 stops the wait if the ride never ends.
  ASSERT_TRUE(t.Until([&] { return Logged("end"); }, 400));
  const float ended = World().GetTime().GameTime();
  // The end is noticed on a frame, so it need not fall at exactly 5 s; the tolerance allows for
  // that.
  EXPECT_NEAR(ended - started, 5.0f, 0.03f);
  EXPECT_TRUE(On(closeCall));
  EXPECT_TRUE(On(punch));
  EXPECT_TRUE(On(power));  // still knocking for a moment
  EXPECT_FALSE(mover->_powerup);
  EXPECT_FALSE(board->ActiveSelf());
  t.Seconds(0.2f);
  EXPECT_TRUE(On(power));
  t.Seconds(0.1f);
  EXPECT_FALSE(On(power));
}

TEST_F(Powerup, UnderTimeScaleTheRideCountsGameTimeNotFrames) {
  Start();
  World().GetTime().SetTimeScale(0.5f);
  powerup->StartPowerup();
  t.Seconds(9.8f);  // 4.9 s of game time
  EXPECT_FALSE(Logged("end"));
  // 10.2 s at half speed is 5.1 s of game time, just past the 5 s ride.
  t.Seconds(0.4f);
  EXPECT_TRUE(Logged("end"));
}

TEST_F(Powerup, DuringTheRideCommutersAreKnockedAwayForFivePoints) {
  Start();
  powerup->StartPowerup();
  engine::GameObject& knocked = Commuter("Knocked", {0, 0, 4});
  knocked.AddComponent<Farebolt::Helper::ResourceDropDestroy>();
  engine::GameObject& bare = Commuter("Bare", {0, 0, 5}, false);
  log.clear();
  power->OnTriggerEnter(*knocked.GetComponent<engine::Collider>());
  power->OnTriggerEnter(*bare.GetComponent<engine::Collider>());
  EXPECT_EQ(log, std::vector<std::string>{"popup +5 @(0.00,2.00,4.00)"});
  EXPECT_EQ(storage.CurrentScore(), 5);
  // These references turn null once their object is destroyed. The plain reference to knocked must
  // not be used after the frame that removes it.
  engine::Ref<engine::GameObject> knockedRef(knocked), bareRef(bare);
  t.Frame();
  EXPECT_FALSE(knockedRef.Get());
  EXPECT_TRUE(bareRef.Get());  // not knocked away: still deadly
}

TEST_F(Powerup, ACloseCallFromAFailedAttemptShowsOnTheFirstFrameOfTheNext) {
  prefs.SetInt(Farebolt::Helper::CloseCallSensor::CLOSE_CALL, 1);
  Build();
  Wake();
  EXPECT_TRUE(log.empty());
  t.Frame();
  EXPECT_EQ(log, std::vector<std::string>{"progress 0.333"});
}

TEST_F(Powerup, ACarriedCountAtOrAboveTheNeedStartsTheRideBeforeTheFirstUpdate) {
  prefs.SetInt(Farebolt::Helper::CloseCallSensor::CLOSE_CALL, 4);
  Build();
  Wake();
  t.Frame();
  // A count of 4 with a need of 3 is reported as 1.333, not capped at 1, and the ride then resets
  // the stored count to 0.
  EXPECT_EQ(log, (std::vector<std::string>{"progress 1.333", "start 5.000"}));
  EXPECT_EQ(Stored(), 0);
  EXPECT_TRUE(On(power));
}

}  // namespace
}  // namespace playtest
