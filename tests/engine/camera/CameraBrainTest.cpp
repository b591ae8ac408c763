/*
 * Steps a world with one real camera and several virtual ones, and checks where the brain puts the
 * real camera. Tests change priorities, enabled states or target positions, then run frames; the
 * brain picks its virtual camera and moves the real one during those frames, so nothing is checked
 * before a frame has run. Blend checks depend on the fixture's numbers: at 0.05 s a frame, a 1 s
 * blend takes 20 frames.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using namespace engine::camera;

// A main camera with a brain (1 s blends), in a world stepped at 0.05 s.
class BrainTest : public ::testing::Test {
 protected:
  BrainTest() { brain.defaultBlendTime = 1.0f; }

  // Returns a reference to a new virtual camera on an object of its own. Creation order matters to
  // callers, since equal priorities are settled by which was enabled last.
  VirtualCamera& Virtual(const char* name, int priority, Vector3 position, float yaw = 0.0f) {
    GameObject& go = t.Create(name);
    go.GetTransform().SetPositionAndRotation(position, rotation::Euler(0, yaw, 0));
    VirtualCamera& v = go.AddComponent<VirtualCamera>();
    v.priority = priority;
    return v;
  }
  Vector3 CameraPosition() const { return cameraObject.GetTransform().Position(); }

  test::TestWorld t{0.05f};
  GameObject& cameraObject = t.Create("Main Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();
};

TEST_F(BrainTest, ChoosesByPriorityThenByMostRecentlyEnabled) {
  VirtualCamera& player = Virtual("Player", 1, {0, 5, -10});
  VirtualCamera& other = Virtual("Other", 0, {0, 0, 0});
  VirtualCamera& train = Virtual("Train", 100, {20, 5, 0});
  VirtualCamera& twin = Virtual("Twin", 1, {0, 0, 0});
  // Starts disabled so that enabling it later, at the same priority as Player, is what decides the
  // tie.
  twin.SetEnabled(false);

  struct Step {
    const char* what;
    std::function<void()> change;
    VirtualCamera* expected;
  };
  // The steps build on each other: each change is applied to the state left by the ones before it.
  const Step steps[] = {
      {"highest priority", [] {}, &train},
      {"train camera dropped to 0", [&] { train.priority = 0; }, &player},
      {"an equal priority enabled later wins the tie", [&] { twin.SetEnabled(true); }, &twin},
      {"the live camera disabled", [&] { twin.SetEnabled(false); }, &player},
      {"raised above the rest", [&] { other.priority = 2; }, &other},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    t.Frame();
    EXPECT_EQ(brain.ActiveVirtualCamera(), s.expected);
  }
}

TEST_F(BrainTest, FirstCameraIsACutThenChangesBlendEased) {
  Virtual("From", 1, {0, 0, 0});
  VirtualCamera& to = Virtual("To", 0, {10, 0, 0}, 90.0f);
  t.Frame();
  EXPECT_EQ(CameraPosition(), Vector3(0, 0, 0));
  EXPECT_FALSE(brain.IsBlending());

  to.priority = 5;
  // The frame that notices the new priority already advances the blend, so five frames make 5 ×
  // 0.05 = 0.25 s.
  t.Frames(5);  // a quarter of the blend: eased 3t² − 2t³ = 0.15625
  EXPECT_NEAR(CameraPosition().x, 1.5625f, 1e-3f);
  t.Frames(5);  // halfway
  EXPECT_TRUE(brain.IsBlending());
  EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
  // The rotation uses the same eased amount as the position: half of the 90 degree turn is 45.
  EXPECT_NEAR(rotation::Angle(cameraObject.GetTransform().Rotation(), rotation::Euler(0, 45, 0)), 0.0f,
              0.05f);
  t.Frames(10);
  EXPECT_FALSE(brain.IsBlending());
  EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-4f);
}

TEST_F(BrainTest, ChangeDuringABlendStartsFromThePoseReached) {
  Virtual("A", 1, {0, 0, 0});
  VirtualCamera& b = Virtual("B", 0, {10, 0, 0});
  t.Frame();
  b.priority = 5;
  t.Frames(10);    // at x = 5
  b.priority = 0;  // back to A, from x = 5 with no jump
  t.Frame();
  // One frame into the new blend the eased part is 3 × 0.05² − 2 × 0.05³ = 0.00725, so x is 5 ×
  // 0.99275, about 4.964. A blend started from B itself would be near 10.
  EXPECT_NEAR(CameraPosition().x, 5.0f * (1.0f - EaseInOut(0.05f)), 1e-3f);
}

TEST_F(BrainTest, TrainShotFollowsAndLooksAtItsTargetThenHandsBack) {
  VirtualCamera& player = Virtual("Player", 1, {0, 5, -10});
  GameObject& compartment = t.Create("Compartment");
  compartment.GetTransform().SetPosition({30, 0, 50});
  VirtualCamera& train = Virtual("Train", 0, {0, 0, 0});
  train.follow = compartment.GetTransform();
  train.lookAt = compartment.GetTransform();
  train.offset = {0, 4, -12};
  // Raised before the first frame, so the shot is a cut and its exact position can be checked at
  // once.
  train.priority = 100;
  t.Frame();
  // The target at (30, 0, 50) plus the offset (0, 4, -12). Looking back at the target is the
  // opposite direction, (0, -4, 12).
  EXPECT_EQ(CameraPosition(), Vector3(30, 4, 38));
  EXPECT_NEAR(mathf::Angle(cameraObject.GetTransform().Forward(), Vector3(0, -4, 12)), 0.0f, 0.05f);

  compartment.GetTransform().SetPosition({30, 0, 60});  // the train pulls in; the shot tracks it
  t.Frame();
  // The live camera hasn't changed, so there is no blend and the move shows in full within one
  // frame.
  EXPECT_EQ(CameraPosition(), Vector3(30, 4, 48));

  train.priority = 0;
  // As long as the blend, so the camera has arrived at Player's position.
  t.Seconds(1.0f);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &player);
  EXPECT_NEAR(mathf::Distance(CameraPosition(), Vector3(0, 5, -10)), 0.0f, 1e-3f);
}

}  // namespace
