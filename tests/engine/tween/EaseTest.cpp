/*
 * Checks the easing curves at both ends and the middle against closed forms, and elsewhere against
 * one another. A table feeds one parameterized test per curve, while the plain tests walk the enum
 * by number. That walk needs the families to stay laid out as In, Out, InOut triples from InSine
 * up to Custom.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

constexpr double kPi = 3.14159265358979323846;
// The overshoot of the Back curves: InBack at 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25, about
// -0.088, so it dips below zero.
constexpr double kBack = 1.70158;

// Closed forms of each curve at t = 0.5.
struct Midpoint {
  Ease ease;
  double atHalf;
};

// The InOut curves all pass through 0.5. InOutElastic does too: (10 - 11.125) * 2 * pi / 4.5 is
// -pi / 2, its sine is -1, and -1 / 2 + 1 = 0.5.
const Midpoint kMidpoints[] = {
    {Ease::Linear, 0.5},
    {Ease::InSine, 1.0 - std::cos(kPi / 4.0)},
    {Ease::OutSine, std::sin(kPi / 4.0)},
    {Ease::InOutSine, 0.5},
    {Ease::InQuad, 0.25},
    {Ease::OutQuad, 0.75},
    {Ease::InOutQuad, 0.5},
    {Ease::InCubic, 0.125},
    {Ease::OutCubic, 0.875},
    {Ease::InOutCubic, 0.5},
    {Ease::InQuart, 0.0625},
    {Ease::OutQuart, 0.9375},
    {Ease::InOutQuart, 0.5},
    {Ease::InQuint, 1.0 / 32.0},
    {Ease::OutQuint, 31.0 / 32.0},
    {Ease::InOutQuint, 0.5},
    {Ease::InExpo, std::pow(2.0, -5.0)},
    {Ease::OutExpo, 1.0 - std::pow(2.0, -5.0)},
    {Ease::InOutExpo, 0.5},
    {Ease::InCirc, 1.0 - std::sqrt(0.75)},
    {Ease::OutCirc, std::sqrt(0.75)},
    {Ease::InOutCirc, 0.5},
    {Ease::InBack, (kBack + 1.0) * 0.125 - kBack * 0.25},
    {Ease::OutBack, 1.0 - (kBack + 1.0) * 0.125 + kBack * 0.25},
    {Ease::InOutBack, 0.5},
    {Ease::InElastic, -std::pow(2.0, -5.0) * std::sin((5.0 - 10.75) * 2.0 * kPi / 3.0)},
    {Ease::OutElastic, std::pow(2.0, -5.0) * std::sin((5.0 - 0.75) * 2.0 * kPi / 3.0) + 1.0},
    {Ease::InOutElastic, std::sin((10.0 - 11.125) * 2.0 * kPi / 4.5) / 2.0 + 1.0},
    {Ease::InBounce, 1.0 - (7.5625 * std::pow(0.5 - 1.5 / 2.75, 2.0) + 0.75)},
    {Ease::OutBounce, 7.5625 * std::pow(0.5 - 1.5 / 2.75, 2.0) + 0.75},
    {Ease::InOutBounce, 0.5},
};

class EaseCurve : public testing::TestWithParam<Midpoint> {};

TEST_P(EaseCurve, StartsAtZeroEndsAtOneAndMatchesItsFormulaHalfway) {
  const Midpoint m = GetParam();
  EXPECT_NEAR(engine::Evaluate(m.ease, 0.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(engine::Evaluate(m.ease, 1.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(engine::Evaluate(m.ease, 0.5f), m.atHalf, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(EveryEase, EaseCurve, testing::ValuesIn(kMidpoints),
                         [](const auto& info) { return std::string(engine::EaseName(info.param.ease)); });

// Out mirrors In, and InOut is In squeezed into the first half and Out into the second: checked
// away from the midpoint, where a wrong branch of a piecewise formula shows. Back and Elastic
// are the exceptions: their InOut forms use their own overshoot and period.
TEST(EaseTest, OutAndInOutAreBuiltFromInForEveryFamily) {
  // Steps by three, one family at a time. A value added inside a triple would pair the wrong
  // curves.
  for (int first = static_cast<int>(Ease::InSine); first < static_cast<int>(Ease::Custom); first += 3) {
    const auto in = static_cast<Ease>(first);
    const auto out = static_cast<Ease>(first + 1);
    const auto inOut = static_cast<Ease>(first + 2);
    for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) {
      SCOPED_TRACE(std::string(engine::EaseName(in)) + " t=" + std::to_string(t));
      // For the quadratic family at 0.3: In(0.7) is 0.49, so Out(0.3) must be 0.51.
      EXPECT_NEAR(engine::Evaluate(out, t), 1.0f - engine::Evaluate(in, 1.0f - t), 1e-5f);
      // Skipped only after the mirror check, so Back and Elastic are still held to that one.
      if (in == Ease::InBack || in == Ease::InElastic) continue;
      // For the quadratic family at 0.3: In(0.6) / 2 = 0.18, which is also 2 * 0.3 * 0.3.
      const float expected = t < 0.5f ? engine::Evaluate(in, 2.0f * t) / 2.0f
                                      : 0.5f + engine::Evaluate(out, 2.0f * t - 1.0f) / 2.0f;
      EXPECT_NEAR(engine::Evaluate(inOut, t), expected, 1e-4f);
    }
  }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (int i = 0; i <= static_cast<int>(Ease::Custom); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
  }
  // Close to the real name OutQuad, so matching by prefix would show here.
  EXPECT_FALSE(engine::EaseFromName("OutQuadratic").has_value());
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

}  // namespace
