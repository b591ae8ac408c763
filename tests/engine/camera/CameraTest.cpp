/*
 * Checks the camera's mapping between world and screen points, the rays it makes from screen
 * points, and how the main camera is chosen. The expected pixels follow from a 1000 by 500 screen
 * and a 60 degree vertical field of view, which the fixture turns into half extents at depth 10.
 * Screen x and y are pixels from the bottom left, and z is the depth along the view direction.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using namespace engine::camera;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() { t.World().Module<CameraSystem>().SetScreenSize({1000, 500}); }

  test::TestWorld t;
  GameObject& object = t.Create("Camera");
  Camera& camera = object.AddComponent<Camera>();  // fov 60, aspect 2
  // Half the visible width and height at depth 10.
  const float halfHeight10 = std::tan(30.0f * mathf::Deg2Rad) * 10.0f;
  // Half the height is tan 30° × 10, about 5.77; the aspect of 1000 / 500 = 2 makes half the width
  // about 11.55.
  const float halfWidth10 = halfHeight10 * 2.0f;
};

TEST_F(CameraTest, WorldToScreenOfKnownPoints) {
  struct Case {
    const char* what;
    Vector3 world;
    Vector3 screen;
  };
  // Half of the half width lands half way from centre to edge: 500 + 0.5 × 500 = 750. At depth -10
  // the division by depth flips the sign, giving 500 - 250 = 250.
  const Case cases[] = {
      {"centre", {0, 0, 10}, {500, 250, 10}},
      {"half way to the right edge", {halfWidth10 / 2, 0, 10}, {750, 250, 10}},
      {"top edge (y grows upwards)", {0, halfHeight10, 10}, {500, 500, 10}},
      {"bottom left corner", {-halfWidth10, -halfHeight10, 10}, {0, 0, 10}},
      {"behind: negative depth, mirrored", {halfWidth10 / 2, 0, -10}, {250, 250, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 1e-3f);
  }
}

TEST_F(CameraTest, ProjectionFollowsTheCameraTransform) {
  // Looking along +x from (1, 2, 3): its right is −z in a left-handed world.
  object.GetTransform().SetPositionAndRotation({1, 2, 3}, rotation::Euler(0, 90, 0));
  // Ten units along +x from the camera is straight ahead, so it lands on the centre with depth 10.
  ExpectNear(camera.WorldToScreenPoint({11, 2, 3}), {500, 250, 10}, 1e-3f);
  ExpectNear(camera.WorldToScreenPoint({11, 2, 3 - halfWidth10 / 2}), {750, 250, 10}, 1e-3f);

  const Vector3 world(4, 5, 1);
  // The round trip works because the screen point keeps its depth, here 4 - 1 = 3 along the view
  // direction.
  ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, 1e-4f);
  const Ray ray = camera.ScreenPointToRay({500, 250});
  ExpectNear(ray.direction, axis::Right, 1e-5f);
  // The ray starts 0.3 in front of the camera at x = 1, not at the camera itself.
  ExpectNear(ray.origin, Vector3(1.3f, 2, 3), 1e-5f);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneMarkedMain) {
  // The fixture's camera is enabled but neither flagged nor tagged, so there is no main camera
  // yet.
  EXPECT_EQ(Camera::Main(t.World()), nullptr);
  GameObject& tagged = t.Create("Tagged");
  tagged.SetTag("MainCamera");
  Camera& byTag = tagged.AddComponent<Camera>();
  // The tag on the object counts as much as the isMain flag on the component.
  EXPECT_EQ(Camera::Main(t.World()), &byTag);
  camera.isMain = true;  // made earlier, so it comes first
  EXPECT_EQ(Camera::Main(t.World()), &camera);
  // A disabled camera is passed over even though it is still marked, and the next marked one takes
  // its place.
  camera.SetEnabled(false);
  EXPECT_EQ(Camera::Main(t.World()), &byTag);
}

TEST_F(CameraTest, ScreenSizeMustBePositive) {
  EXPECT_THROW(t.World().Module<CameraSystem>().SetScreenSize({0, 100}), std::invalid_argument);
}

}  // namespace
