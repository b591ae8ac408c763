#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Mathf.h"

namespace {

namespace mathf = engine::mathf;

// Out of the int range the conversions saturate and NaN is 0 (each would be undefined as a cast).
TEST(MathfToIntTest, RoundFloorAndCeilSaturateOutOfRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float v;
    int round, floor, ceil;
  } cases[] = {
      {-1.5f, -2, -2, -1},
      {2147483520.0f, 2147483520, 2147483520, 2147483520},  // the largest float below 2^31
      {2147483648.0f, kMax, kMax, kMax},
      {-2147483648.0f, kMin, kMin, kMin},
      {-2147483904.0f, kMin, kMin, kMin},
      {3e38f, kMax, kMax, kMax},
      {inf, kMax, kMax, kMax},
      {-inf, kMin, kMin, kMin},
      {nan, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(mathf::RoundToInt(c.v), c.round);
    EXPECT_EQ(mathf::FloorToInt(c.v), c.floor);
    EXPECT_EQ(mathf::CeilToInt(c.v), c.ceil);
  }
}

}  // namespace
