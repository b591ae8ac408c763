/*
 * Walks a SimplePathFollower along a generated route in coarse frames and checks its progress, its
 * end report and what holds it back. A follower without a path takes the first one in the scene,
 * while one with autoStart off stays put until StartFollowPath.
 */
#include <stdexcept>

#include "PathFixture.h"
#include "runner/path/SimplePathFollower.h"

namespace pathtest {
namespace {

class SimplePathFollowerTest : public PathFixture {
 protected:
  SimplePathFollowerTest() : PathFixture(0.1f) {}
};

TEST_F(SimplePathFollowerTest, WalksTheFirstPathOfTheSceneToItsEndOnce) {
  Path& path = MakePath(10);
  // The source points are 0, 2, ..., 18, so the route ends at z 18 and not at the node at 20.
  AddBlockOf(path, {{0, 0, 0}, {0, 0, 20}});  // 10 points, 1.8 apart
  SimplePathFollower& follower = t.Create("Walker").AddComponent<SimplePathFollower>();
  follower.speed = 6.0f;
  int ends = 0;
  follower.OnEndReached().Add([&] { ++ends; });
  t.Frame();
  EXPECT_EQ(follower.path.Get(), &path);
  ASSERT_EQ(path.Positions().size(), 10u);
  EXPECT_NEAR(follower.GetTransform().Position().z, 0.6f, 1e-5f);  // towards point 1 from the start

  bool checkedMiddle = false;
  // At 0.6 a frame the route takes about 30 frames; the cap ends the loop if the follower never
  // stops.
  for (int i = 0; i < 200 && follower.CanMove(); ++i) {
    t.Frame();
    if (follower.Index() == 5) {
      // Progress is the index over the point count, here 5 / 10.
      EXPECT_FLOAT_EQ(follower.RelativePosition(), 0.5f);
      checkedMiddle = true;
    }
  }
  EXPECT_TRUE(checkedMiddle);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(follower.RelativePosition(), 1.0f);
  const Vector3 stoppedAt = follower.GetTransform().Position();
  EXPECT_LT(engine::mathf::Distance(stoppedAt, path.Positions().back()), 1.0f + 0.6f);
  t.Frames(5);
  EXPECT_EQ(follower.GetTransform().Position(), stoppedAt);

  // Started again past the end: one more end report, then still.
  follower.StartFollowPath();
  t.Frame();
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(follower.CanMove());
}

TEST_F(SimplePathFollowerTest, WaitsForAStartWithoutAutoStartAndNeedsTwoPoints) {
  Path& path = MakePath(10);
  AddBlockOf(path, {{0, 0, 0}, {0, 0, 20}});
  SimplePathFollower& follower = t.Create("Walker").AddComponent<SimplePathFollower>();
  follower.path = path;
  follower.autoStart = false;
  t.Frames(3);
  EXPECT_EQ(follower.GetTransform().Position(), Vector3(0, 0, 0));
  follower.StartFollowPath();
  t.Frame();
  EXPECT_GT(follower.GetTransform().Position().z, 0.0f);

  // Resolution 0 generates no points, so Start has fewer than the two it needs.
  Path& tooShort = MakePath(0);
  AddBlockOf(tooShort, {{0, 0, 0}, {0, 0, 20}});
  SimplePathFollower& stuck = t.Create("Stuck").AddComponent<SimplePathFollower>();
  // Set by hand, since the follower would otherwise take the first path of the scene, which is
  // long enough.
  stuck.path = tooShort;
  t.Frame();  // the error is reported with the object and the frame goes on
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error,
                               "'Stuck' (SimplePathFollower): Start threw std::logic_error"));
}

}  // namespace
}  // namespace pathtest
