#pragma once
// A small character for the animation tests: Character > Hips > Spine, with an AnimationPlayer on
// Character, in a world stepped at 0.1 s, and helpers that make clips in code.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/math/Rotation.h"
#include "support/TestWorld.h"

namespace animtest {

using namespace engine;
using namespace engine::anim;

// Hips slides linearly from `from` to `to` over `length` seconds.
inline ClipPtr Slide(std::string name, Vector3 from, Vector3 to, float length = 1.0f, bool loop = false) {
  TransformCurve hips{"Hips", {{0.0f, from}, {length, to}}, {}, {}};
  return std::make_shared<const AnimationClip>(std::move(name), length, loop, std::vector{hips});
}

// Hips held still at `at` (a looping pose), so blends show up as plain weighted sums.
inline ClipPtr Hold(std::string name, Vector3 at) { return Slide(std::move(name), at, at, 1.0f, true); }

class AnimFixture : public ::testing::Test {
 protected:
  test::TestWorld t{0.1f};
  GameObject& character = t.Create("Character");
  GameObject& hips = t.Create("Hips", &character.GetTransform());
  GameObject& spine = t.Create("Spine", &hips.GetTransform());
  AnimationPlayer& player = character.AddComponent<AnimationPlayer>();

  Vector3 HipsPosition() const { return hips.GetTransform().LocalPosition(); }
};

#define EXPECT_VEC3_NEAR(actual, expected, tolerance)      \
  do {                                                     \
    const ::engine::Vector3 a_ = (actual);                 \
    const ::engine::Vector3 e_ = (expected);               \
    EXPECT_NEAR(a_.x, e_.x, tolerance) << "x of " #actual; \
    EXPECT_NEAR(a_.y, e_.y, tolerance) << "y of " #actual; \
    EXPECT_NEAR(a_.z, e_.z, tolerance) << "z of " #actual; \
  } while (0)

}  // namespace animtest
