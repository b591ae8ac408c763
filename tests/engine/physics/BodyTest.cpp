/*
 * Runs bodies, colliders and collision calls through whole frames of a small physics scene and
 * checks what a script would see: recorded calls, positions and velocities. The tests build
 * objects with the scene's helpers, step the world through t, then read the results. Contact tests
 * first wait for an enter call, so their counts don't depend on how long a fall takes. The
 * expected numbers rest on one physics step of 0.02 s per frame.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using engine::ForceMode;
using engine::Vector3;
using physics_test::PhysicsScene;
using physics_test::Recorder;
using Calls = std::vector<std::string>;

class BodyTest : public ::testing::Test, protected PhysicsScene {};

TEST_F(BodyTest, ContactStaysEveryStepWhileTouchingAndNotAfter) {
  auto& ground = Object("Ground", {0.0f, -0.5f, 0.0f});
  Box(ground, {20.0f, 1.0f, 20.0f});
  Recorder& groundSeen = Record(ground);
  auto& crate = Object("Crate", {0.0f, 1.0f, 0.0f});
  Body(crate, false);
  Box(crate, Vector3(1.0f));
  Recorder& seen = Record(crate);

  ASSERT_TRUE(t.Until([&] { return seen.Count("CollisionEnter") == 1; }, 200));
  // The frame of the first recorded call anchors the count: the stays must fall on first, first +
  // 1, up to first + 100, with no gap when the crate falls asleep.
  const std::int64_t first = seen.log.front().frame;
  t.Frames(100);  // lands, settles, falls asleep: still touching
  EXPECT_EQ(seen.Count("CollisionEnter"), 1);
  EXPECT_EQ(seen.Count("CollisionExit"), 0);
  std::vector<std::int64_t> stays;
  for (const auto& e : seen.log)
    if (e.call == "CollisionStay") stays.push_back(e.frame);
  ASSERT_EQ(stays.size(), 101u) << "one stay per step, the first step included";
  for (std::size_t i = 0; i < stays.size(); ++i) EXPECT_EQ(stays[i], first + static_cast<std::int64_t>(i));
  EXPECT_LT(std::abs(crate.GetTransform().Position().y - 0.5f), 0.02f) << "rests on the ground";
  // The ground has a collider but no body, and must still be told of the contact as often as the
  // crate.
  EXPECT_EQ(groundSeen.Count("CollisionStay"), seen.Count("CollisionStay"));

  // Lifted away by code: one exit, then silence.
  crate.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
  t.Frame();
  // Counted after the frame that handles the lift, so only the next five frames are compared. In
  // that time the crate falls a few centimetres from y = 10 and cannot land again.
  const int staysThen = seen.Count("CollisionStay");
  t.Frames(5);
  EXPECT_EQ(seen.Count("CollisionExit"), 1);
  EXPECT_EQ(groundSeen.Count("CollisionExit"), 1);
  EXPECT_EQ(seen.Count("CollisionStay"), staysThen);
}

// A collider of its own switched off stays in Bullet filtered out: it must neither report nor push,
// its last contact points included, and switched on again it holds bodies as before.
TEST_F(BodyTest, ASwitchedOffGroundNeitherHoldsNorReportsAndHoldsAgainWhenBack) {
  // The ground's top is at -0.5 + 0.5 = 0 and the crate's underside at 0.6 - 0.5 = 0.1, so the
  // drop is short.
  auto& ground = Object("Ground", {0.0f, -0.5f, 0.0f});
  engine::BoxCollider& floor = Box(ground, {20.0f, 1.0f, 20.0f});
  auto& crate = Object("Crate", {0.0f, 0.6f, 0.0f});
  Body(crate, false);
  Box(crate, Vector3(1.0f));
  Recorder& seen = Record(crate);
  ASSERT_TRUE(t.Until([&] { return seen.Count("CollisionEnter") == 1; }, 100));
  t.Frames(5);  // resting on it, still awake

  floor.SetEnabled(false);
  const int stays = seen.Count("CollisionStay");
  // 60 frames are 1.2 s, in which free fall covers about 7 m. The limit of -2 is passed clearly,
  // but not by a crate that was held up for most of that time.
  t.Frames(60);
  EXPECT_LT(crate.GetTransform().Position().y, -2.0f) << "falls through the switched-off ground";
  EXPECT_EQ(seen.Count("CollisionStay"), stays);
  EXPECT_EQ(seen.Count("CollisionExit"), 0) << "an ended pair reports no leave";

  floor.SetEnabled(true);
  // A new crate is needed because the first is by now metres below the floor.
  auto& second = Object("Second", {3.0f, 2.0f, 0.0f});
  Body(second, false);
  Box(second, Vector3(1.0f));
  Recorder& secondSeen = Record(second);
  ASSERT_TRUE(t.Until([&] { return secondSeen.Count("CollisionEnter") == 1; }, 200));
  t.Frames(30);
  EXPECT_LT(std::abs(second.GetTransform().Position().y - 0.5f), 0.05f) << "rests on the ground again";
}

// The collision handed to the ball describes the ground: its object, its collider and its body,
// which is null because the ground has none. The ball moves down onto a still ground, so the
// relative velocity's y is negative.
TEST_F(BodyTest, CollisionTellsTheOtherSide) {
  auto& ground = Object("Ground", {0.0f, -0.5f, 0.0f});
  Box(ground, {20.0f, 1.0f, 20.0f});
  auto& ball = Object("Ball", {0.0f, 0.6f, 0.0f});
  engine::Rigidbody& body = Body(ball, false, 2.0f);
  Sphere(ball, 0.5f);
  struct Probe : engine::Behaviour {
    engine::Collision last;
    int n = 0;
    void OnCollisionEnter(const engine::Collision& c) override {
      last = c;
      ++n;
    }
  };
  auto& probe = ball.AddComponent<Probe>();
  ASSERT_TRUE(t.Until([&] { return probe.n > 0; }, 100));
  EXPECT_EQ(probe.last.gameObject, &ground);
  EXPECT_EQ(probe.last.rigidbody, nullptr);
  EXPECT_NEAR(probe.last.normal.y, 1.0f, 1e-3f) << "points from the ground towards the ball";
  EXPECT_LT(probe.last.relativeVelocity.y, 0.0f);
  EXPECT_EQ(probe.last.collider->AttachedRigidbody(), nullptr);
  EXPECT_NE(&body, nullptr);
}

// The body starts at rest, so its velocity after the push is the change itself. With a push of 3,
// an impulse gives 3 / 0.5 = 6 or 3 / 4 = 0.75, and a force held for one step gives 3 * 0.02 / 2 =
// 0.03.
struct PushCase {
  const char* name;
  float mass;
  ForceMode mode;
  bool kinematic;
  float expectedDv;  // along x, after one step
};

class PushTest : public ::testing::TestWithParam<PushCase>, protected PhysicsScene {};

// An impulse must show in the velocity before the next step and still be there after it, not
// applied twice. A force is checked only after the step, since it needs the step's time to act.
TEST_P(PushTest, ChangesVelocityByImpulseOverMassOrForceTimesStepOverMass) {
  const PushCase& p = GetParam();
  auto& go = Object("Body", {0.0f, 5.0f, 0.0f});
  engine::Rigidbody& body = Body(go, p.kinematic, p.mass);
  body.useGravity = false;
  Sphere(go, 0.5f);
  t.Frame();
  body.AddForce({3.0f, 0.0f, 0.0f}, p.mode);
  if (p.mode == ForceMode::Impulse) {
    EXPECT_NEAR(body.Velocity().x, p.expectedDv, 1e-5f) << "at once";
  }
  t.Frame();
  EXPECT_NEAR(body.Velocity().x, p.expectedDv, 1e-5f);
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushTest,
    ::testing::Values(PushCase{"ImpulseLight", 0.5f, ForceMode::Impulse, false, 6.0f},
                      PushCase{"ImpulseHeavy", 4.0f, ForceMode::Impulse, false, 0.75f},
                      PushCase{"ForceOneStep", 2.0f, ForceMode::Force, false, 3.0f * 0.02f / 2.0f},
                      PushCase{"KinematicIgnores", 1.0f, ForceMode::Impulse, true, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Each step divides the velocity by 1 + 2 * 0.02 = 1.04, so ten steps take 10 to about 6.756.
// Multiplying by 1 - 0.04 instead would give about 6.648, which the tolerance rejects.
TEST_F(BodyTest, DragSlowsByTheStatedRate) {
  auto& go = Object("Body", {0.0f, 5.0f, 0.0f});
  engine::Rigidbody& body = Body(go, false);
  body.useGravity = false;
  body.drag = 2.0f;
  Sphere(go, 0.5f);
  body.SetVelocity({10.0f, 0.0f, 0.0f});
  t.Frames(10);
  EXPECT_NEAR(body.Velocity().x, 10.0f * std::pow(1.0f / (1.0f + 2.0f * 0.02f), 10.0f), 1e-3f);
}

TEST_F(BodyTest, DynamicBodyWritesItsPoseBackAndSwitchingToKinematicHoldsIt) {
  auto& go = Object("Faller", {0.0f, 10.0f, 0.0f});
  engine::Rigidbody& body = Body(go, false);
  Sphere(go, 0.5f);
  t.Frames(25);  // 0.5 s of free fall
  // The exact curve gives about 8.774. Stepping strays from it by roughly half a step's travel at
  // the final speed, 4.9 * 0.01 = 0.05, which the tolerance of 0.1 allows.
  EXPECT_NEAR(go.GetTransform().Position().y, 10.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  body.isKinematic = true;
  t.Frame();
  // Read one frame after the switch, so the comparison covers only frames in which the body was
  // already kinematic.
  const float held = go.GetTransform().Position().y;
  t.Frames(10);
  EXPECT_FLOAT_EQ(go.GetTransform().Position().y, held);
  EXPECT_EQ(body.Velocity(), Vector3(0.0f));
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformForQueriesAndPushesDynamicOnes) {
  auto& pusher = Object("Pusher", {-5.0f, 0.5f, 0.0f});
  Body(pusher, true);
  Box(pusher, Vector3(1.0f));
  auto& ball = Object("Ball", {0.0f, 0.5f, 0.0f});
  engine::Rigidbody& ballBody = Body(ball, false);
  ballBody.useGravity = false;
  Sphere(ball, 0.5f);
  t.Frame();

  // Off the ball's line, so only the query is tested here. The box's top is at 0.5 + 0.5 = 1,
  // which a ray starting at y = 5 meets after 4.
  pusher.GetTransform().SetPosition({3.0f, 0.5f, 5.0f});
  t.Frame();
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics().Raycast({3.0f, 5.0f, 5.0f}, {0.0f, -1.0f, 0.0f}, hit));
  EXPECT_EQ(&hit.collider->GetGameObject(), &pusher);
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);

  // Swept along +x through the ball's place: the ball is pushed, the pusher is not.
  pusher.GetTransform().SetPosition({-2.0f, 0.5f, 0.0f});
  // Twenty moves of 0.1 bring the pusher from x = -2 to 0. Its right face ends at 0.5, so a ball
  // of radius 0.5 must be near x = 1 or beyond; 0.9 leaves room for slight overlap.
  for (int i = 0; i < 20; ++i) {
    pusher.GetTransform().Translate({0.1f, 0.0f, 0.0f}, true);
    t.Frame();
  }
  EXPECT_NEAR(pusher.GetTransform().Position().x, 0.0f, 1e-4f);
  EXPECT_GT(ball.GetTransform().Position().x, 0.9f);
  EXPECT_GT(ballBody.Velocity().x, 0.0f);
}

TEST_F(BodyTest, ChildCollidersOfOneBodyReportSeparately) {
  // One kinematic body with two solid child boxes; only the right one touches the wall.
  auto& wall = Object("Wall", {3.0f, 0.0f, 0.0f});
  // The wall's near face is at 3 - 0.5 = 2.5, just where the right box ends (2 + 0.5). The left
  // box ends at -0.5, far from it.
  Box(wall, {1.0f, 4.0f, 4.0f});
  auto& root = Object("Root", {0.0f, 0.0f, 0.0f});
  Body(root, true);
  Recorder& rootSeen = Record(root);
  auto& left = Object("Left", {-1.0f, 0.0f, 0.0f}, &root.GetTransform());
  auto& right = Object("Right", {2.0f, 0.0f, 0.0f}, &root.GetTransform());
  Box(left, Vector3(1.0f));
  Box(right, Vector3(1.0f));
  Recorder& leftSeen = Record(left);
  Recorder& rightSeen = Record(right);
  t.Frames(2);
  EXPECT_EQ(rightSeen.Count("CollisionEnter"), 1);
  EXPECT_TRUE(leftSeen.log.empty());
  // The object holding the body hears of its child's contact too, once.
  EXPECT_EQ(rootSeen.Count("CollisionEnter"), 1);

  std::vector<engine::Collider*> near;
  // The query must name the child's own collider, not the root that carries the body.
  Physics().OverlapSphere({-1.0f, 0.0f, 0.0f}, 0.2f, near);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(&near.front()->GetGameObject(), &left);
}

}  // namespace
