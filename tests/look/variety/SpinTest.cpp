// A fare token's spin turns only its drawn child, about the parent's up, by the frame's game time;
// the object holding it (its collider) stays as it was.
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "look/variety/Spin.h"
#include "support/TestWorld.h"

namespace {

using Farebolt::Look::Spin;

struct SpinCase {
  const char* name;
  engine::Vector3 start;  // the child's own turn, in degrees
  float degreesPerSecond;
  float seconds;
};

TEST(SpinTest, TheDrawnChildTurnsAboutItsParentsUpAndTheParentStays) {
  const SpinCase cases[] = {
      {"standing", {0.0f, 0.0f, 0.0f}, 90.0f, 1.0f},
      {"laid on its side", {90.0f, 0.0f, 0.0f}, 90.0f, 1.0f},
      {"the other way", {0.0f, 30.0f, 0.0f}, -45.0f, 2.0f},
  };
  for (const SpinCase& c : cases) {
    test::TestWorld t;
    engine::GameObject& token = t.Create("Coin");
    token.GetTransform().SetLocalRotation(engine::rotation::Euler(0.0f, 20.0f, 0.0f));
    engine::GameObject& disc =
        t.World().CreateObject("Disc", {.parent = &token.GetTransform(), .dormant = true});
    const engine::Quaternion start = engine::rotation::Euler(c.start);
    disc.GetTransform().SetLocalRotation(start);
    disc.AddComponent<Spin>().degreesPerSecond = c.degreesPerSecond;
    t.World().Awaken(disc);
    t.Seconds(c.seconds);
    const engine::Quaternion expected =
        engine::rotation::AngleAxis(c.degreesPerSecond * c.seconds, engine::Vector3(0.0f, 1.0f, 0.0f)) *
        start;
    EXPECT_NEAR(engine::rotation::Angle(disc.GetTransform().LocalRotation(), expected), 0.0f, 1.5f) << c.name;
    EXPECT_NEAR(
        engine::rotation::Angle(token.GetTransform().LocalRotation(), engine::rotation::Euler(0, 20, 0)),
        0.0f, 1e-3f)
        << c.name;
  }
}

}  // namespace
