#include <gtest/gtest.h>

#include "look/variety/Conveyor.h"
#include "support/TestWorld.h"

namespace {

using Farebolt::Look::Conveyor;

struct WrapCase {
  float z, by, length, expected;
};

TEST(ConveyorTest, WrapKeepsEveryArrowOnTheTreadsBothWays) {
  const WrapCase cases[] = {
      {2.0f, 1.5f, 12.0f, 3.5f},    // forward
      {11.0f, 2.0f, 12.0f, 1.0f},   // off the far end comes back at the near one
      {1.0f, -2.0f, 12.0f, 11.0f},  // running back wraps the other way
      {0.0f, 25.0f, 12.0f, 1.0f},   // a long frame wraps more than once
      {5.0f, 1.0f, 0.0f, 5.0f},     // no length: nothing moves
  };
  for (const WrapCase& c : cases)
    EXPECT_NEAR(Conveyor::Wrap(c.z, c.by, c.length), c.expected, 1e-4f) << c.z << " + " << c.by;
}

TEST(ConveyorTest, ChildrenFlowByTheFramesGameTime) {
  test::TestWorld t;
  engine::GameObject& belt = t.World().CreateObject("Treads", {.dormant = true});
  auto& conveyor = belt.AddComponent<Conveyor>();
  conveyor.speed = -1.0f;
  conveyor.length = 12.0f;
  engine::GameObject& arrow = t.World().CreateObject("Arrow", {.parent = &belt.GetTransform()});
  arrow.GetTransform().SetLocalPosition({0.0f, 0.02f, 0.5f});
  t.World().Awaken(belt);
  t.Seconds(1.0f);
  const engine::Vector3 p = arrow.GetTransform().LocalPosition();
  EXPECT_NEAR(p.z, 11.5f, 0.05f) << "one second back from 0.5 wraps to the far end";
  EXPECT_FLOAT_EQ(p.y, 0.02f);
}

}  // namespace
