// The window's clock: real frame times in, whole fixed steps out; vsync's wobble gives one step a
// frame, a fast display steps every other frame, a stall is bounded and dropped.
#include "engine/platform/FixedStepClock.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <vector>

namespace {

using engine::FixedStepClock;

struct ClockCase {
  const char* name;
  std::vector<double> frames;  // real seconds between frames
  std::vector<int> steps;      // steps each frame asks for
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class FixedStepClockCases : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FixedStepClockCases, StepsEachFrameAsksFor) {
  const ClockCase& c = GetParam();
  FixedStepClock clock;
  std::vector<int> steps;
  for (double dt : c.frames) steps.push_back(clock.Advance(dt));
  EXPECT_EQ(steps, c.steps);
}

constexpr double kStep = 1.0 / 60.0;

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepClockCases,
    ::testing::Values(ClockCase{"Exact", {kStep, kStep, kStep}, {1, 1, 1}},
                      ClockCase{"VsyncWobble", {0.0165, 0.0168, 0.0164, 0.0169, 0.0166}, {1, 1, 1, 1, 1}},
                      ClockCase{"FastDisplay", {kStep / 2, kStep / 2, kStep / 2, kStep / 2}, {0, 1, 0, 1}},
                      ClockCase{"SlowDisplay", {2 * kStep, 2 * kStep}, {2, 2}},
                      // A stall asks for five steps and the rest is gone: the next frame is an ordinary one.
                      ClockCase{"StallIsBoundedAndDropped", {1.0, kStep, kStep}, {5, 1, 1}},
                      ClockCase{"TimeGoingBackwardsIsNoTime", {-1.0, kStep}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FixedStepClock, OverAThousandUnevenFramesTheStepsKeepToRealTime) {
  FixedStepClock clock;
  double real = 0.0;
  int steps = 0;
  for (int i = 0; i < 1000; ++i) {
    const double dt = (i % 3 == 0) ? 0.004 : 0.011;  // 144 Hz-ish, uneven
    real += dt;
    steps += clock.Advance(dt);
  }
  EXPECT_NEAR(steps * kStep, real, kStep) << "no time is lost or made up short of a stall";
}

TEST(FixedStepClock, ResetDropsWhatWasPending) {
  FixedStepClock clock;
  EXPECT_EQ(clock.Advance(kStep * 0.9), 1);  // within the slack: due a little early
  EXPECT_EQ(clock.Advance(kStep * 0.5), 0);
  clock.Reset();
  EXPECT_EQ(clock.Pending(), 0.0);
  EXPECT_EQ(clock.Advance(kStep * 0.5), 0);
}

TEST(FixedStepClock, RefusesAStepOfZeroAndNoStepsAFrame) {
  EXPECT_THROW(FixedStepClock(0.0f), std::invalid_argument);
  EXPECT_THROW(FixedStepClock(kStep, 0), std::invalid_argument);
}

}  // namespace
