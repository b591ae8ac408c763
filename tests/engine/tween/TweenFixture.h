#pragma once
// A world stepped in quarter seconds (exact in binary, so frame counts map to times exactly) with
// its tween manager and one object to animate.
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "support/TestWorld.h"

namespace test {

class TweenFixture : public testing::Test {
 protected:
  TestWorld t{0.25f};
  engine::TweenManager& tweens = t.World().Module<engine::TweenManager>();
  engine::GameObject& box = t.Create("box");
  engine::Transform& tr = box.GetTransform();

  float X() const { return tr.LocalPosition().x; }
};

}  // namespace test
