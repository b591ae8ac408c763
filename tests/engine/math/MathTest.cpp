/*
 * Pins down the edge behaviour of the scalar, vector and rotation helpers and of the seeded random
 * generator. The maths helpers are plain calls whose order doesn't matter, while a generator moves
 * on with each draw, so the order of draws in the random test is part of what it checks. Rotations
 * are compared within a tolerance, but the raw random draws must match bit for bit.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
namespace mathf = engine::mathf;
namespace rotation = engine::rotation;

TEST(MathfTest, MoveTowardsNeverOvershoots) {
  EXPECT_FLOAT_EQ(mathf::MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(mathf::MoveTowards(0.9f, 1.0f, 0.3f), 1.0f);
  EXPECT_FLOAT_EQ(mathf::MoveTowards(0.0f, -1.0f, 0.3f), -0.3f);
  // The distance is 5, so a step of 2.5 goes half way, to (1.5, 2, 0). A step of 6 is longer than
  // the distance and must land exactly on the target.
  const Vector3 v = mathf::MoveTowards(Vector3(0), Vector3(3, 4, 0), 2.5f);
  EXPECT_FLOAT_EQ(v.x, 1.5f);
  EXPECT_FLOAT_EQ(v.y, 2.0f);
  EXPECT_EQ(mathf::MoveTowards(Vector3(0), Vector3(3, 4, 0), 6.0f), Vector3(3, 4, 0));
}

TEST(MathfTest, LerpClampsAndUnclampedDoesNot) {
  EXPECT_FLOAT_EQ(mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_FLOAT_EQ(mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  // Equal ends would divide by zero; the result is defined as 0 even though 3 lies outside the
  // range.
  EXPECT_FLOAT_EQ(mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
  // The short way round counts: 10 - 350 is -340, which wraps to 20.
  EXPECT_FLOAT_EQ(mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_EQ(mathf::RoundToInt(2.5f), 2) << "halves round to even";
  EXPECT_EQ(mathf::RoundToInt(3.5f), 4);
  // A zero vector has no direction, and dividing by its length would give NaN.
  EXPECT_EQ(mathf::Normalized(Vector3(0)), Vector3(0));
}

TEST(RotationTest, LookRotationFromToAndRotateTowards) {
  const Quaternion look = rotation::LookRotation({1, 0, 0});
  const Vector3 f = look * engine::axis::Forward;
  EXPECT_NEAR(f.x, 1.0f, 1e-5f);
  const Vector3 u = look * engine::axis::Up;
  EXPECT_NEAR(u.y, 1.0f, 1e-5f);

  const Quaternion ft = rotation::FromToRotation({0, 0, 1}, {0, 1, 0});
  const Vector3 up = ft * Vector3(0, 0, 1);
  EXPECT_NEAR(up.y, 1.0f, 1e-5f);
  EXPECT_NEAR(rotation::Angle(engine::IdentityRotation(), ft), 90.0f, 1e-3f);

  const Quaternion target = rotation::Euler(0, 90, 0);
  const Quaternion step = rotation::RotateTowards(engine::IdentityRotation(), target, 30.0f);
  EXPECT_NEAR(rotation::Angle(engine::IdentityRotation(), step), 30.0f, 1e-3f);
  // Only 60 degrees are left, so a limit of 500 must stop at the target and not turn past it.
  EXPECT_NEAR(rotation::Angle(rotation::RotateTowards(step, target, 500.0f), target), 0.0f, 1e-3f);
  EXPECT_EQ(rotation::LookRotation(Vector3(0)), engine::IdentityRotation()) << "zero forward";
}

TEST(RandomTest, SeededSequencesRepeatAndRangesHoldTheirBounds) {
  // The promise is the same sequence on every machine: the first draws of seed 42, worked out by
  // hand from SplitMix64 seeding and xoshiro128** (a separate implementation, not this one).
  engine::Random a(42);
  const std::uint32_t expected[] = {1776835114u, 4165204688u, 17111135u,   2317295270u,
                                    2792088233u, 2554630222u, 2940343271u, 2244566231u};
  for (std::uint32_t value : expected) EXPECT_EQ(a.NextUInt(), value);
  // Created after the first generator has moved on, so shared state between the two would show
  // here.
  engine::Random b(42);
  EXPECT_EQ(b.NextUInt(), expected[0]) << "a seed starts its sequence afresh";

  engine::Random r(7);
  // The bounds checks alone would pass for a range that never reached its ends. Over 2000 draws
  // from four values both ends should turn up, and the fixed seed makes the outcome the same each
  // run.
  bool sawMax = false;
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    const int x = r.Range(3, 6);
    EXPECT_GE(x, 3);
    EXPECT_LT(x, 6) << "the integer maximum is exclusive";
    const int y = r.RangeInclusive(3, 6);
    sawMax |= y == 6;
    sawMin |= y == 3;
    const float f = r.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    const engine::Vector2 p = r.InsideUnitCircle();
    EXPECT_LE(p.x * p.x + p.y * p.y, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMax) << "both ends of an inclusive range come up";
  // Empty and reversed ranges return the minimum, so callers need not check the bounds first.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
}

}  // namespace
