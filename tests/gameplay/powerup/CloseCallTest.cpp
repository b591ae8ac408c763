// The close-call counter and its sensor: the stored count, the once-per-commuter rule, the silence
// while standing or after a fail.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PowerupRig.h"

namespace playtest {
namespace {

using Farebolt::Helper::CloseCallSensor;

// Tests the close-call count in two ways. The rule cases replay a list of steps on the rig's
// sensor, calling its trigger methods directly without physics, then compare the stored count, the
// score and the log of signals. The counter cases use a lone sensor over a preferences file and
// reopen that file to see what was kept.
struct Step {
  enum Kind { Enter, ExitMoving, ExitStanding, Fail } kind;
  int commuter;  // index into the case's commuters
};

struct RuleCase {
  const char* name;
  std::vector<Step> steps;
  int counted;
};
// GoogleTest finds this overload by the argument's type, so a failing case is reported by its name
// and not as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class RuleTest : public PowerupRig, public ::testing::TestWithParam<RuleCase> {
 protected:
  // The order matters: the need is changed between Build() and Wake(), so it is in place when the
  // power-up wakes, and the log is cleared last to leave only what the steps cause.
  void SetUp() override {
    Build();
    // The cases count at most 2, far below this need. It also fixes the progress values: one close
    // call is 1/100, logged as 0.010.
    powerup->closeCallToPower = 100;  // no power-up in the way
    Wake();
    t.Frame();
    // Index 0 is the commuter that can count, 1 lacks the resource drop and 2 lacks the tag.
    commuters = {&Commuter("A", {1, 0, 0}), &Commuter("NoDrop", {2, 0, 0}, false),
                 &Commuter("Untagged", {3, 0, 0}, true, "Untagged")};
    log.clear();
  }
  std::vector<engine::GameObject*> commuters;
};

TEST_P(RuleTest, CountsACommuterOnceWhenItLeavesWhileTheCharacterWalks) {
  for (const Step& step : GetParam().steps) {
    auto& collider = *commuters[static_cast<std::size_t>(step.commuter)]->GetComponent<engine::Collider>();
    switch (step.kind) {
      case Step::Enter:
        closeCall->OnTriggerEnter(collider);
        break;
      case Step::ExitMoving:
        // Set before the exit because the sensor judges the walking state at the moment of
        // leaving, not of entering.
        Walking(true);
        closeCall->OnTriggerExit(collider);
        break;
      case Step::ExitStanding:
        Walking(false);
        closeCall->OnTriggerExit(collider);
        break;
      case Step::Fail:
        bus.Fire<Qorvex::LevelFailSignal>();
        break;
    }
  }
  const int n = GetParam().counted;
  EXPECT_EQ(Stored(), n);
  EXPECT_EQ(storage.CurrentScore(), 10 * n);
  // Each counted pass logs its progress and then its popup, so two passes give 0.010, popup,
  // 0.020, popup. Comparing the whole list also catches extra or reordered signals.
  std::vector<std::string> expected;
  for (int i = 1; i <= n; ++i) {
    expected.push_back(Format("progress %.3f", static_cast<float>(i) / 100.0f));
    expected.push_back("popup +10 @(0.00,2.00,0.00) not white");
  }
  // The scene logs the fail signal as well; it comes from the step itself and not from the sensor.
  std::erase(log, "fail");
  EXPECT_EQ(log, expected);
}

using S = Step;
// An entry is used up by the exit that counts, so a second exit needs a new entry. A fail gives 0
// whether it comes before the entry or between entry and exit. The commuter index of a fail step
// is not used.
INSTANTIATE_TEST_SUITE_P(
    CloseCall, RuleTest,
    ::testing::Values(
        RuleCase{"PassedWhileWalking", {{S::Enter, 0}, {S::ExitMoving, 0}}, 1},
        RuleCase{
            "LeftTwiceAfterOneEntryCountsOnce", {{S::Enter, 0}, {S::ExitMoving, 0}, {S::ExitMoving, 0}}, 1},
        RuleCase{"EnteringTwiceIsRememberedOnce",
                 {{S::Enter, 0}, {S::Enter, 0}, {S::ExitMoving, 0}, {S::ExitMoving, 0}},
                 1},
        RuleCase{"EachNewPassCountsAgain",
                 {{S::Enter, 0}, {S::ExitMoving, 0}, {S::Enter, 0}, {S::ExitMoving, 0}},
                 2},
        RuleCase{"LeavingWhileStandingCountsNothing", {{S::Enter, 0}, {S::ExitStanding, 0}}, 0},
        RuleCase{"StandingExitKeepsItForALaterExitWhileWalking",
                 {{S::Enter, 0}, {S::ExitStanding, 0}, {S::Enter, 0}, {S::ExitMoving, 0}},
                 1},
        RuleCase{"ExitWithoutEntryCountsNothing", {{S::ExitMoving, 0}}, 0},
        RuleCase{"ObstacleWithoutResourceDropNeverCounts", {{S::Enter, 1}, {S::ExitMoving, 1}}, 0},
        RuleCase{"UntaggedNeverCounts", {{S::Enter, 2}, {S::ExitMoving, 2}}, 0},
        RuleCase{"AfterAFailNothingCounts", {{S::Enter, 0}, {S::Fail, 0}, {S::ExitMoving, 0}}, 0},
        RuleCase{
            "AFailAfterEntryStopsEvenTheRemembered", {{S::Fail, 0}, {S::Enter, 0}, {S::ExitMoving, 0}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The count in the preferences store: read creates it at 0, writes raise the event (reset does
// not), and it survives a restart of the game.
struct CounterCase {
  const char* name;
  int storedBefore;  // -1: the key is absent
  int write;         // -1: ResetCloseCall(), -2: only read
  // Read through a second Preferences object on the same file, so it shows what reached the disk
  // and not what was in memory.
  int storedAfterRestart;
  int events;
};
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class CounterTest : public ::testing::TestWithParam<CounterCase> {};

// The inner block ends the first scene before the file is opened again, which stands for closing
// and restarting the game.
TEST_P(CounterTest, TheStoredCountSurvivesARestart) {
  const CounterCase& c = GetParam();
  test::TempFolder data;
  const auto file = data / "prefs.json";
  {
    PowerScene scene(file);
    // A negative value skips the write, leaving the key truly absent, which is a different case
    // from a stored 0.
    if (c.storedBefore >= 0) scene.prefs.SetInt(CloseCallSensor::CLOSE_CALL, c.storedBefore);
    engine::GameObject& go = scene.Object("Sensor", {}, nullptr, true);
    auto& sensor = go.AddComponent<CloseCallSensor>();
    // Set by hand because this scene has no container, and the sensor's object is never woken
    // here.
    sensor._storageManager = &scene.storage;
    int events = 0;
    sensor.onCloseCallUpdate.Add([&events] { ++events; });
    if (c.write == -1)
      sensor.ResetCloseCall();
    else if (c.write == -2)
      EXPECT_EQ(sensor.CloseCall(), c.storedBefore < 0 ? 0 : c.storedBefore);
    else
      sensor.SetCloseCall(c.write);
    EXPECT_EQ(events, c.events);
    scene.prefs.Save();
  }
  engine::Preferences restarted(file);
  // The fallback of -99 tells a missing key from a stored 0, so the absent-key case proves that
  // reading alone created the key.
  EXPECT_EQ(restarted.GetInt(CloseCallSensor::CLOSE_CALL, -99), c.storedAfterRestart);
}

INSTANTIATE_TEST_SUITE_P(CloseCall, CounterTest,
                         ::testing::Values(CounterCase{"AbsentKeyReadsZeroAndIsCreated", -1, -2, 0, 0},
                                           CounterCase{"StoredValueIsRead", 2, -2, 2, 0},
                                           CounterCase{"WriteStoresAndRaises", 1, 2, 2, 1},
                                           CounterCase{"ResetStoresZeroSilently", 2, -1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playtest
