/*
 * Checks how a PlayerAim below a ComplexPathFollower turns towards a target of the block announced
 * through the follower's onApproachingBlock. The tests raise that event by hand instead of walking
 * a route, then step frames and measure how far the aim's local rotation is from rest. A block
 * needs one frame before it is announced, because it has listed its targets only by then.
 */
#include "PathFixture.h"
#include "runner/path/ComplexPathFollower.h"
#include "runner/path/PlayerAim.h"
#include "runner/path/Target.h"

namespace pathtest {
namespace {

using Qorvex::PathCreator::ComplexPathFollower;
using Qorvex::PathCreator::PlayerAim;
using Qorvex::PathCreator::Target;

class PlayerAimTest : public PathFixture {
 protected:
  PlayerAimTest() : PathFixture(0.02f) {
    follower = &t.Create("Runner").AddComponent<ComplexPathFollower>();
    aim = &t.Create("Aim", &follower->GetTransform()).AddComponent<PlayerAim>();
    path = &MakePath(10);
  }
  Block& BlockWithTargetAt(Vector3 position) {
    Block& block = AddBlock(*path);
    t.Create("Target", &block.GetTransform()).AddComponent<Target>().GetTransform().SetPosition(position);
    return block;
  }
  float AngleFromRest() const {
    return engine::rotation::Angle(engine::IdentityRotation(), aim->GetTransform().LocalRotation());
  }

  ComplexPathFollower* follower = nullptr;
  PlayerAim* aim = nullptr;
  Path* path = nullptr;
};

// speed 5 at 0.02 s a frame: a tenth of the remaining angle each frame.
TEST_F(PlayerAimTest, TurnsTowardsTheFirstTargetOfTheAnnouncedBlock) {
  Block& block = BlockWithTargetAt({10, 0, 10});  // 45 degrees to the right
  t.Create("Second", &block.GetTransform()).AddComponent<Target>().GetTransform().SetPosition({-10, 0, 10});
  t.Frame();  // the block lists its targets before its first frame
  follower->onApproachingBlock.Invoke(&block);
  ASSERT_TRUE(aim->HasTarget());

  // The step is 5 * 0.02 = 0.1 of what is left, so the remaining angle goes 45, 40.5, 36.45, 32.8.
  float remaining = 45.0f;
  for (int i = 0; i < 3; ++i) {
    t.Frame();
    remaining *= 0.9f;
    EXPECT_NEAR(45.0f - AngleFromRest(), remaining, 1e-2f);
  }
  // The angle alone does not tell left from right. The second target lies 45 degrees to the left,
  // so a positive x shows that the first one was picked.
  EXPECT_GT(aim->GetTransform().Forward().x, 0.0f);
}

TEST_F(PlayerAimTest, BlockWithoutTargetsOrATargetTooCloseEasesBackToRest) {
  Block& ahead = BlockWithTargetAt({10, 0, 10});
  Block& bare = AddBlock(*path);
  Block& close = BlockWithTargetAt({3, 0, 0.5f});
  t.Frame();
  follower->onApproachingBlock.Invoke(&ahead);
  // After ten frames about 45 * 0.9^10 = 15.7 degrees remain, so the aim has turned some 29.
  t.Frames(10);
  const float turned = AngleFromRest();
  ASSERT_GT(turned, 10.0f);

  follower->onApproachingBlock.Invoke(&bare);
  EXPECT_FALSE(aim->HasTarget());
  t.Frame();
  EXPECT_NEAR(AngleFromRest(), turned * 0.9f, 1e-2f);

  follower->onApproachingBlock.Invoke(&close);  // 0.5 ahead with distanceAhead 1: not aimed at
  // A target that is too close still counts as a target; the distance only decides whether it is
  // aimed at.
  EXPECT_TRUE(aim->HasTarget());
  t.Frames(200);
  EXPECT_LT(AngleFromRest(), 0.01f);
}

TEST_F(PlayerAimTest, ListensOnlyWhileEnabled) {
  Block& block = BlockWithTargetAt({0, 0, 10});
  t.Frame();
  aim->SetEnabled(false);
  follower->onApproachingBlock.Invoke(&block);
  EXPECT_FALSE(aim->HasTarget());
  aim->SetEnabled(true);
  follower->onApproachingBlock.Invoke(&block);
  EXPECT_TRUE(aim->HasTarget());
  aim->CancelTarget();
  EXPECT_FALSE(aim->HasTarget());
}

}  // namespace
}  // namespace pathtest
