/*
 * Moves a ComplexPathFollower along routes built from blocks of nodes, frame by frame with a fixed
 * time step, and checks position, rotation, events and state. A test builds a path, attaches a
 * follower, sets speeds and listeners, and then starts it; the start builds the route, so point
 * counts are read after it or after an explicit CreatePath. While following, a frame moves the
 * object towards the point at Index, and progress along the points changes the active node, which
 * can fire a trigger, announce the next block or stop the following.
 */
#include <stdexcept>
#include <vector>

#include "PathFixture.h"
#include "runner/path/ComplexPathFollower.h"

namespace pathtest {
namespace {

using Qorvex::PathCreator::ComplexPathFollower;
using FollowRotation = ComplexPathFollower::FollowRotation;

class FollowerFixture : public PathFixture {
 protected:
  // The step per frame is moveSpeed x multiplier x frameDt, so a suite picks the frame length that
  // keeps its numbers simple.
  explicit FollowerFixture(float frameDt = 0.02f) : PathFixture(frameDt) {}

  ComplexPathFollower& MakeFollower(Path& path) {
    ComplexPathFollower& follower = t.Create("Runner").AddComponent<ComplexPathFollower>();
    follower.path = path;
    return follower;
  }
  // Frames while following, at most `limit`.
  void FollowFrames(ComplexPathFollower& follower, int limit) {
    // Follow() is tested before each frame, so the loop ends after the frame that stopped the
    // follower. The limit keeps a follower that does not stop from hanging the test.
    for (int i = 0; i < limit && follower.Follow(); ++i) t.Frame();
  }
  float Z(const ComplexPathFollower& follower) const { return follower.GetTransform().Position().z; }
};

using ComplexPathFollowerTest = FollowerFixture;

// Points 0.9 apart, 10 x 1 x 0.02 = 0.2 a frame: it lands on a point with a shorter step, and the
// next frame already moves a full step towards the following point.
TEST_F(ComplexPathFollowerTest, StepsLandExactlyOnPointsAndGoOnWithAFullStep) {
  Path& path = MakePath(10);
  AddBlockOf(path, {{0, 0, 0}, {0, 0, 10}});
  ComplexPathFollower& follower = MakeFollower(path);
  follower.StartFollowPath();
  EXPECT_EQ(follower.GetTransform().Position(), Vector3(0, 0, 0));

  // After 0.8 just 0.1 is left to the point at 0.9, so the fifth step is cut short. The unused
  // part is not carried over: the sixth goes from 0.9 to 1.1.
  const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 0.9f, 1.1f};
  for (float z : expected) {
    t.Frame();
    EXPECT_NEAR(Z(follower), z, 1e-5f);
    if (z == 0.9f) {
      EXPECT_EQ(follower.GetTransform().Position(), path.Positions()[1]);
      // Index still names the point just reached; it moves on in the next frame, which is why it
      // is 2 at 1.1.
      EXPECT_EQ(follower.Index(), 1);
    }
  }
  EXPECT_EQ(follower.Index(), 2);
  // Index over the number of points: 2 / 10.
  EXPECT_FLOAT_EQ(follower.RelativePosition(), 0.2f);
}

class SpeedMultiplierTest : public FollowerFixture {
 protected:
  // With 0.1 s a frame and a smoothSpeed of 5, the multiplier can change by 0.5 in a frame.
  SpeedMultiplierTest() : FollowerFixture(0.1f) {}
};

TEST_F(SpeedMultiplierTest, OverridingNodeDrivesTheMultiplierSmoothlyToItsValue) {
  Path& path = MakePath(10);
  Block& block = AddBlockOf(path, {{0, 0, 0}, {0, 0, 100}});
  auto& first = *block.GetTransform().GetChild(0).GetGameObject().GetComponent<NodeComplex>();
  first.overrideSpeed = true;
  first.speedMultiplier = 2.0f;
  ComplexPathFollower& follower = MakeFollower(path);
  follower.moveSpeed = 1.0f;
  follower.smoothSpeed = 5.0f;
  follower.StartFollowPath();

  // From 1 the multiplier climbs to 1.5 and 2, then holds without overshooting. The steps are thus
  // 0.15, 0.2, 0.2 and 0.2.
  const float expected[] = {1.5f, 2.0f, 2.0f, 2.0f};
  float z = 0.0f;
  for (float multiplier : expected) {
    t.Frame();
    EXPECT_FLOAT_EQ(follower.SpeedMultiplier(), multiplier);
    EXPECT_NEAR(Z(follower) - z, 0.1f * multiplier, 1e-5f);  // the step uses this frame's multiplier
    z = Z(follower);
  }
}

// n0 at 0, trigger n1 at 10, n2 at 20: 20 source points, spaced 0.95.
TEST_F(ComplexPathFollowerTest, TriggerNodeFiresOnceWhenItBecomesActiveAndStops) {
  Path& path = MakePath(10);
  Block& block = AddBlockOf(path, {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
  auto& trigger = *block.GetTransform().GetChild(1).GetGameObject().GetComponent<NodeComplex>();
  trigger.isTrigger = true;
  trigger.triggerIndex = 2;
  ComplexPathFollower& follower = MakeFollower(path);
  // 50 x 0.02 = 1 a frame, more than the spacing of 0.95, so one step is enough to reach the next
  // point.
  follower.moveSpeed = 50.0f;
  std::vector<std::pair<NodeComplex*, std::int64_t>> fired;
  follower.onTriggerReached.Add(
      [&](NodeComplex& node) { fired.emplace_back(&node, t.World().GetTime().FrameCount()); });
  follower.StartFollowPath();

  std::int64_t activatedIn = -1;
  for (int i = 0; i < 200 && follower.Follow(); ++i) {
    t.Frame();
    // Remembers the first frame in which the node is active, to compare it with the frame number
    // the listener recorded.
    if (activatedIn < 0 && follower.ActiveNodeComplex() == &trigger)
      activatedIn = t.World().GetTime().FrameCount();
  }
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].first, &trigger);
  EXPECT_EQ(fired[0].second, activatedIn);
  EXPECT_FALSE(follower.Follow());
  // It became active on the way to the first point nearer to it than to n0.
  EXPECT_GT(path.Positions()[follower.Index()].z, 5.0f);
  // The switch lies halfway between n0 and n1, at z = 5: the previous point is at 5 x 0.95 = 4.75
  // and the current one at 6 x 0.95 = 5.7.
  EXPECT_LE(path.Positions()[follower.Index() - 1].z, 5.0f);

  // The owner switches following on again: no second trigger for the same node.
  for (int i = 0; i < 200 && follower.Index() < static_cast<int>(path.Positions().size()); ++i) {
    // Set again in each pass, so that a further stop could not end the ride early and the rest of
    // the route is covered.
    follower.SetFollow(true);
    t.Frame();
  }
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(ComplexPathFollowerTest, NextBlockIsAnnouncedOnceWhenTheNodeAheadLiesInIt) {
  Path& path = MakePath(10);
  Block& first = AddBlockOf(path, {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
  Block& second = AddBlockOf(path, {{0, 0, 30}, {0, 0, 40}});
  ComplexPathFollower& follower = MakeFollower(path);
  follower.moveSpeed = 50.0f;
  // The listener is added before the start, so a single entry also shows that the first block
  // becomes NextBlock without being announced.
  std::vector<Block*> announced;
  std::vector<NodeComplex*> activeAtAnnouncement;
  follower.onApproachingBlock.Add([&](Block* block) {
    announced.push_back(block);
    activeAtAnnouncement.push_back(follower.ActiveNodeComplex());
  });
  follower.StartFollowPath();
  EXPECT_EQ(follower.NextBlock(), &first);

  FollowFrames(follower, 400);

  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], &second);
  EXPECT_EQ(activeAtAnnouncement[0], path.Nodes()[2].Get());  // the last node of the first block
  EXPECT_EQ(follower.NextBlock(), &second);
}

// Index first moves past the last point while the follower stands on it, with no event. The
// following frame reports the end and switches following off.
TEST_F(ComplexPathFollowerTest, EndIsReportedInEveryFrameThatFollowsPastIt) {
  Path& path = MakePath(5);
  AddBlockOf(path, {{0, 0, 0}, {0, 0, 5}});
  ComplexPathFollower& follower = MakeFollower(path);
  follower.moveSpeed = 50.0f;
  int ends = 0;
  follower.OnEndReached().Add([&] { ++ends; });
  follower.StartFollowPath();
  const int count = static_cast<int>(path.Positions().size());

  while (follower.Index() < count) t.Frame();
  EXPECT_EQ(follower.GetTransform().Position(), path.Positions().back());
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(follower.Follow());
  t.Frame();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(follower.Follow());
  // A frame without following reports nothing. After SetFollow(true) the next one reports the end
  // anew, as the follower is still past the last point.
  t.Frame();
  EXPECT_EQ(ends, 1);
  follower.SetFollow(true);
  t.Frame();
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(follower.Follow());
}

TEST_F(ComplexPathFollowerTest, LoopJumpsBackToTheStartInTheFrameItEnds) {
  Path& path = MakePath(5);
  Block& block = AddBlockOf(path, {{0, 0, 0}, {0, 0, 5}});
  auto& first = *block.GetTransform().GetChild(0).GetGameObject().GetComponent<NodeComplex>();
  // Node 0 is a trigger to tell the two ways of getting there apart: the start fires it, the jump
  // back does not.
  first.isTrigger = true;
  ComplexPathFollower& follower = MakeFollower(path);
  follower.moveSpeed = 50.0f;
  follower.loop = true;
  int ends = 0;
  int triggers = 0;
  follower.OnEndReached().Add([&] { ++ends; });
  follower.onTriggerReached.Add([&](NodeComplex&) { ++triggers; });
  follower.StartFollowPath();
  ASSERT_EQ(triggers, 1);  // node 0 at the start

  const int count = static_cast<int>(path.Positions().size());
  while (follower.Index() < count) t.Frame();
  // This one frame reports the end, jumps to point 0 and moves on. A step is 50 x 0.02 = 1, so z
  // can be at most 1 afterwards.
  t.Frame();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(follower.Follow());
  EXPECT_EQ(follower.Index(), 1);  // arrived at point 0 again and heading on
  EXPECT_LE(Z(follower), 1.0f);
  EXPECT_EQ(follower.ActiveNodeComplex(), &first);
  EXPECT_EQ(triggers, 1);  // no trigger for node 0 on a loop
}

TEST_F(ComplexPathFollowerTest, NegativeSpeedMovesAwayWithoutAdvancing) {
  Path& path = MakePath(10);
  AddBlockOf(path, {{0, 0, 0}, {0, 0, 10}});
  ComplexPathFollower& follower = MakeFollower(path);
  // -5 x 0.02 = -0.1 a frame, so -0.3 after three. The distance to point 1 grows, so it is not
  // reached and Index stays at 1.
  follower.moveSpeed = -5.0f;
  follower.StartFollowPath();
  t.Frames(3);
  EXPECT_NEAR(Z(follower), -0.3f, 1e-5f);
  EXPECT_EQ(follower.Index(), 1);
}

TEST_F(ComplexPathFollowerTest, StartOperationsPlaceOnTheFirstPoint) {
  Path& path = MakePath(10);
  Block& block = AddBlockOf(path, {{2, 0, 0}, {2, 0, 10}});
  auto& first = *block.GetTransform().GetChild(0).GetGameObject().GetComponent<NodeComplex>();
  first.isTrigger = true;
  ComplexPathFollower& follower = MakeFollower(path);
  int triggers = 0;
  follower.onTriggerReached.Add([&](NodeComplex& node) {
    EXPECT_EQ(&node, &first);
    ++triggers;
  });

  // The route is built at the start, from where the nodes are then.
  block.GetTransform().SetPosition({1, 0, 0});
  // Does the placing part of a start: position, active node and next block are set, but nothing is
  // triggered and following stays off. The x of 3 is the node's 2 plus the block's later shift of
  // 1.
  follower.PrepareFollow();
  EXPECT_EQ(follower.GetTransform().Position(), Vector3(3, 0, 0));
  EXPECT_EQ(follower.ActiveNodeComplex(), &first);
  EXPECT_EQ(follower.NextBlock(), &block);
  EXPECT_FALSE(follower.Follow());
  EXPECT_EQ(triggers, 0);

  follower.StartFollowPath();  // the start always follows, even from a stopping trigger node
  EXPECT_EQ(triggers, 1);
  EXPECT_TRUE(follower.Follow());
}

TEST_F(ComplexPathFollowerTest, PreviewPlacesOnTheRelativePointAndTurnsUpOntoItsNormal) {
  Path& path = MakePath(10);
  Block& block = AddBlockOf(path, {{0, 0, 0}, {0, 0, 10}});
  // A turn of 90° about x carries up from +y to +z, the direction expected below.
  for (int i = 0; i < 2; ++i) block.GetTransform().GetChild(i).SetRotation(engine::rotation::Euler(90, 0, 0));
  ComplexPathFollower& follower = MakeFollower(path);
  // 0.5 x 10 points selects point 5. The preview moves the object but leaves Index at 0.
  follower.relativePosition = 0.5f;
  follower.SetRelativePosition();
  ExpectNear(follower.GetTransform().Position(), path.Positions()[5]);
  ExpectNear(follower.GetTransform().Up(), {0, 0, 1});
  EXPECT_EQ(follower.Index(), 0);
  follower.relativePosition = 1.0f;  // one past the last point: kept on the route
  follower.SetRelativePosition();
  EXPECT_EQ(follower.GetTransform().Position(), path.Positions().back());
}

TEST_F(ComplexPathFollowerTest, StartNeedsARouteOfNodeComplexNodes) {
  Path& empty = MakePath(10);
  // One node gives no stretch to follow, so the start throws.
  AddBlockOf(empty, {{0, 0, 0}});
  EXPECT_THROW(MakeFollower(empty).StartFollowPath(), std::logic_error);

  Path& plain = MakePath(10);
  Block& block = AddBlock(plain);
  // A bare NodeBase among the nodes is refused as early as PrepareFollow, before a frame has run.
  t.Create("Plain", &block.GetTransform()).AddComponent<NodeBase>();
  AddNode(block, {0, 0, 10});
  EXPECT_THROW(MakeFollower(plain).PrepareFollow(), std::logic_error);
}

// Forward looks ceil(count / 10) points ahead: 10 on a route of 95 points.
class ForwardRotationTest : public FollowerFixture {
 protected:
  ForwardRotationTest() : FollowerFixture(1.0f / 60.0f) {}
};

TEST_F(ForwardRotationTest, LooksATenthOfTheRouteAheadAndHoldsNearTheEnd) {
  // A right-angled bend, so that points 9 and 10 ahead lie in different directions.
  Path& path = MakePath(19);  // five spans of 19 points
  AddBlockOf(path, {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {10, 0, 20}, {20, 0, 20}, {30, 0, 20}});
  // Built here so that the count can be asserted before the follower moves: the look-ahead of ten
  // depends on it.
  path.CreatePath();
  ASSERT_EQ(path.Positions().size(), 95u);
  ComplexPathFollower& follower = MakeFollower(path);
  follower.followRotation = FollowRotation::Forward;
  follower.rotationSpeed = 1e6f;  // no turning limit: the rotation is the goal itself
  follower.moveSpeed = 30.0f;
  follower.StartFollowPath();

  const auto& route = path.Positions();
  bool checkedBend = false;
  while (follower.Index() + 10 < 95) {
    t.Frame();
    const int index = follower.Index();
    // The frame may have raised Index to 85, which has no point ten ahead, as the last is 94.
    // Without this check the lines below would read past the end of the route.
    if (index + 10 >= 95) break;
    const Vector3 position = follower.GetTransform().Position();
    const Vector3 ten = engine::mathf::Normalized(route[index + 10] - position);
    ExpectNear(follower.GetTransform().Forward(), ten, 1e-3f);
    const Vector3 nine = engine::mathf::Normalized(route[index + 9] - position);
    // On a straight stretch, nine and ten points ahead give the same direction. The flag shows
    // that the follower passed a place where a look-ahead of nine would have failed the
    // comparison.
    if (engine::mathf::Angle(ten, nine) > 5.0f) checkedBend = true;
  }
  EXPECT_TRUE(checkedBend);
  // Taken where the look-ahead has run out; from here to the end the rotation must not change at
  // all.
  const engine::Quaternion held = follower.GetTransform().Rotation();
  FollowFrames(follower, 200);
  EXPECT_EQ(follower.GetTransform().Rotation(), held);
}

TEST_F(ForwardRotationTest, HardTurnTurnsLevelAtItsOwnRate) {
  Path& path = MakePath(10);
  // The route climbs at 45°, but HardTurn leaves height out, so the goal is level +x and not the
  // slope.
  AddBlockOf(path, {{0, 0, 0}, {10, 10, 0}});
  ComplexPathFollower& follower = MakeFollower(path);
  follower.followRotation = FollowRotation::HardTurn;
  follower.moveSpeed = 1.0f;
  follower.StartFollowPath();
  t.Frame();
  // 250° a second is about 4.17° a frame. The quarter turn from +z to +x takes 90 / 4.17, about
  // 21.6 frames, so the 31 run in all are enough.
  EXPECT_NEAR(engine::rotation::Angle(engine::IdentityRotation(), follower.GetTransform().Rotation()),
              250.0f / 60.0f, 1e-2f);
  t.Frames(30);
  ExpectNear(follower.GetTransform().Forward(), {1, 0, 0});
}

TEST_F(ForwardRotationTest, NormalTurnsTheUpDirectionGraduallyOntoTheRouteNormal) {
  Path& path = MakePath(10);
  Block& block = AddBlockOf(path, {{0, 0, 0}, {0, 0, 10}});
  // Turned 90° about z, the nodes' up points along -x, a quarter turn away from the follower's own
  // up.
  for (int i = 0; i < 2; ++i) block.GetTransform().GetChild(i).SetRotation(engine::rotation::Euler(0, 0, 90));
  ComplexPathFollower& follower = MakeFollower(path);
  follower.followRotation = FollowRotation::Normal;
  follower.moveSpeed = 1.0f;
  follower.StartFollowPath();
  t.Frame();
  EXPECT_GT(follower.GetTransform().Up().y, 0.9f);
  // sqrt(2) x 60 is about 85 frames, so 121 in all leave a margin. The follower covers about two
  // units in that time and is still on the route.
  t.Frames(120);  // a chord of sqrt(2) at 1 / 60 a frame
  ExpectNear(follower.GetTransform().Up(), {-1, 0, 0});
}

TEST_F(ComplexPathFollowerTest, UnknownRotationModeIsAnError) {
  Path& path = MakePath(10);
  AddBlockOf(path, {{0, 0, 0}, {0, 0, 10}});
  ComplexPathFollower& follower = MakeFollower(path);
  // A value outside the enum passes the start unnoticed; the exception comes when a frame has to
  // choose how to rotate.
  follower.followRotation = static_cast<FollowRotation>(7);
  follower.StartFollowPath();
  t.Frame();  // the error is reported with the object and the frame goes on
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, "threw std::out_of_range"));
}

}  // namespace
}  // namespace pathtest
