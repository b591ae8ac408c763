/*
 * Runs the tween manager frame by frame and compares what it writes with values worked out by
 * hand. A tween is made on the manager, set up through the handle it returns, stepped once a frame
 * and released when it ends, after which the handle is inactive. With the fixture's quarter-second
 * step, four frames are exactly one second, and many of the expected numbers rest on that. Tests
 * that need a finer clock make a world of their own. Completion callbacks may kill, destroy or
 * start things in the middle of a frame, and several tests cover that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::RotateMode;
using engine::Vector3;
using test::TweenFixture;

using TweenManagerTest = TweenFixture;

TEST_F(TweenManagerTest, WritesTheDefaultEaseAndLandsExactlyOnTheEnd) {
  int completions = 0;
  engine::Tween tween = tweens.LocalMove(tr, {4, 0, 8}, 1.0f).OnComplete([&] { ++completions; });
  t.Frames(2);
  // Three quarters of the way to 4.
  EXPECT_FLOAT_EQ(X(), 3.0f) << "OutQuad at t = 0.5 is 0.75";
  EXPECT_TRUE(tween.IsActive());
  t.Frames(2);
  // Compared exactly: the last step must give the end itself, not a sum that rounding leaves
  // slightly off.
  EXPECT_EQ(tr.LocalPosition(), Vector3(4, 0, 8));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
  // Further frames must not complete it a second time.
  t.Frames(3);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, AnOvershootingFrameAndAZeroDurationLandOnTheEnd) {
  // 0.2 s ends inside the first 0.25 s frame. Progress has to stop at 1, because OutBack goes past
  // its end on the way and mustn't be left there.
  tweens.LocalMoveAxis(tr, 1, 5.0f, 0.2f).SetEase(Ease::OutBack);
  // With no duration there is nothing to divide the elapsed time by, so the first frame goes
  // straight to the end.
  tweens.Scale(tr, 2.0f, 0.0f);
  t.Frame();
  EXPECT_EQ(tr.LocalPosition().y, 5.0f);
  EXPECT_EQ(tr.LocalScale(), Vector3(2.0f));
}

// A component that starts a one-second tween in its first Update.
struct StartsATween : engine::Behaviour {
  // An empty handle converts to false, which is how Update knows that it still has to make the
  // tween.
  engine::Tween tween;
  void Update() override {
    if (!tween)
      tween = GetWorld().Module<engine::TweenManager>().LocalMoveAxis(GetTransform(), 0, 1.0f, 1.0f);
  }
};

TEST_F(TweenManagerTest, ATweenMadeDuringAFrameRunsItsFullDurationFromTheNextFrame) {
  box.AddComponent<StartsATween>();
  t.Frame();  // made here
  EXPECT_EQ(X(), 0.0f);
  // Three steps are 0.75 s. Had the frame that made the tween counted as well, it would be
  // finished here.
  t.Frames(3);
  EXPECT_LT(X(), 1.0f);
  t.Frame();
  EXPECT_EQ(X(), 1.0f);
}

struct ClockCase {
  const char* name;
  // In seconds on the tween's own clock: at half speed a delay of 0.25 takes two quarter-second
  // frames.
  float delay;
  float timeScale;
  bool unscaled;
  int frames;
  float expectedX;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TweenClock : public TweenFixture, public testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClock, DelayAndTimeScaleDecideHowFarATweenGets) {
  const ClockCase& c = GetParam();
  t.World().GetTime().SetTimeScale(c.timeScale);
  tweens.LocalMoveAxis(tr, 0, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(c.delay).SetUnscaled(c.unscaled);
  t.Frames(c.frames);
  EXPECT_FLOAT_EQ(X(), c.expectedX);
}

// Time left over from the delay goes to the tween: three frames are 0.75 s, less 0.5 leaves 0.25.
// In the last case a frame is worth 0.125 s, two of them use up the delay and the third moves x to
// 0.125.
INSTANTIATE_TEST_SUITE_P(Cases, TweenClock,
                         testing::Values(ClockCase{"DelayHolds", 0.5f, 1, false, 2, 0.0f},
                                         ClockCase{"DelayLeftoverCounts", 0.5f, 1, false, 3, 0.25f},
                                         ClockCase{"HalfSpeed", 0, 0.5f, false, 2, 0.25f},
                                         ClockCase{"Frozen", 0, 0, false, 3, 0.0f},
                                         ClockCase{"UnscaledIgnoresFreeze", 0, 0, true, 3, 0.75f},
                                         ClockCase{"DelayInGameTime", 0.25f, 0.5f, false, 3, 0.125f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  // Four frames per one-second loop. It must be at least 5, because the test runs five frames
  // first and then the rest.
  int framesToEnd;
  // An even number of yoyo legs ends back at the start, an odd number at the end value.
  float endX;
  // Restart is at 0.25 on its way out again, yoyo at 0.75 on its way back.
  float xAtFiveQuarters;  // a quarter into the second loop
};

class TweenLoops : public TweenFixture, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, EndStatesAndTheWayBack) {
  const LoopCase& c = GetParam();
  int steps = 0;
  bool completed = false;
  tweens.LocalMoveAxis(tr, 0, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetLoops(c.loops, c.type)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { completed = true; });
  t.Frames(5);
  EXPECT_FLOAT_EQ(X(), c.xAtFiveQuarters);
  t.Frames(c.framesToEnd - 5);
  EXPECT_EQ(X(), c.endX);
  // The last loop counts as a step too, besides completing the tween.
  EXPECT_EQ(steps, c.loops);
  EXPECT_TRUE(completed);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenLoops,
                         testing::Values(LoopCase{"RestartThree", 3, LoopType::Restart, 12, 1.0f, 0.25f},
                                         LoopCase{"YoyoTwoEndsAtStart", 2, LoopType::Yoyo, 8, 0.0f, 0.75f},
                                         LoopCase{"YoyoThreeEndsAtEnd", 3, LoopType::Yoyo, 12, 1.0f, 0.75f},
                                         LoopCase{"YoyoFourEndsAtStart", 4, LoopType::Yoyo, 16, 0.0f, 0.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenManagerTest, EndlessYoyoKeepsSwingingAndCompletingItJumpsToTheEnd) {
  bool completed = false;
  engine::Tween swing = tweens.LocalMoveAxis(tr, 0, 2.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .SetLoops(-1, LoopType::Yoyo)
                            .OnComplete([&] { completed = true; });
  // Ten legs are done, so the eleventh runs outwards: a quarter of the way to 2 is 0.5.
  t.Frames(41);  // 10.25 s: on the way out again
  EXPECT_FLOAT_EQ(X(), 0.5f);
  t.Frames(2);
  EXPECT_FLOAT_EQ(X(), 1.5f);
  EXPECT_TRUE(swing.IsActive());
  swing.Complete();
  // There is no last loop to finish, so completing goes to the end value.
  EXPECT_EQ(X(), 2.0f);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(swing.IsActive());
}

TEST_F(TweenManagerTest, PunchSwingsBothWaysWithFullElasticityAndEndsOnTheStart) {
  test::TestWorld fine;  // a fine clock to see the swings
  auto& manager = fine.World().Module<engine::TweenManager>();
  for (float elasticity : {1.0f, 0.0f}) {
    SCOPED_TRACE(elasticity);
    // Each elasticity gets an object of its own, so nothing carries over from the pass before.
    engine::Transform& target = fine.Create("star").GetTransform();
    target.SetLocalScale(Vector3(1.5f));
    manager.PunchScale(target, Vector3(0.2f), 0.5f, 10, elasticity);
    float highest = 1.5f;
    float lowest = 1.5f;
    // Forty frames have to outlast the half-second punch, since the scale is then expected back at
    // its start exactly.
    for (int i = 0; i < 40; ++i) {
      fine.Frame();
      highest = std::max(highest, target.LocalScale().x);
      lowest = std::min(lowest, target.LocalScale().x);
    }
    EXPECT_EQ(target.LocalScale(), Vector3(1.5f));
    EXPECT_GT(highest, 1.55f);
    // The punch may reach its full size, 1.5 + 0.2, but not go beyond it.
    EXPECT_LE(highest, 1.7f + 1e-5f);
    if (elasticity > 0.0f) {
      EXPECT_LT(lowest, 1.45f);
    } else {
      // Without elasticity it swings out to one side only and never drops below the start.
      EXPECT_GE(lowest, 1.5f - 1e-6f);
    }
  }
}

TEST_F(TweenManagerTest, PunchPositionAndRotationReturnToTheStart) {
  tr.SetLocalPosition({1, 2, 3});
  tr.SetLocalEulerAngles({0, 30, 0});
  const engine::Quaternion start = tr.LocalRotation();
  tweens.PunchPosition(tr, {0, 1, 0}, 1.0f, 6, 0.5f);
  tweens.PunchRotation(tr, {0, 0, 20}, 1.0f);
  t.Frame();
  EXPECT_NE(tr.LocalPosition(), Vector3(1, 2, 3));
  t.Frames(3);
  EXPECT_EQ(tr.LocalPosition(), Vector3(1, 2, 3));
  // Measured as an angle with a tolerance, since composing rotations rounds; the position above
  // must match exactly.
  EXPECT_NEAR(engine::rotation::Angle(tr.LocalRotation(), start), 0.0f, 1e-3f);
}

TEST_F(TweenManagerTest, RelativeMovesOnOneTransformSumTheirDeltas) {
  tr.SetLocalPosition({10, 0, 0});
  tweens.LocalMoveBy(tr, {2, 0, 0}, 1.0f).SetEase(Ease::Linear);
  tweens.LocalMoveBy(tr, {-1, 0, 4}, 0.5f).SetEase(Ease::Linear);
  t.Frame();
  // After a quarter second the first has added a quarter of 2 and the second, twice as fast, half
  // of -1.
  EXPECT_FLOAT_EQ(X(), 10.0f + 0.5f - 0.5f);
  EXPECT_FLOAT_EQ(tr.LocalPosition().z, 2.0f);
  t.Frames(3);
  // 10 + 2 - 1. The tolerance allows for rounding, as each tween adds its small steps to whatever
  // position it finds.
  EXPECT_NEAR(X(), 11.0f, 1e-5f);
  EXPECT_NEAR(tr.LocalPosition().z, 4.0f, 1e-5f);

  // A second slide by the same offset leaves the object twice the offset away (a door closed twice).
  tweens.MoveBy(tr, {0, 0, -1}, 0.5f);
  t.Frames(2);
  tweens.MoveBy(tr, {0, 0, -1}, 0.5f);
  t.Frames(2);
  EXPECT_NEAR(tr.LocalPosition().z, 2.0f, 1e-5f);
}

TEST_F(TweenManagerTest, RotationModes) {
  using engine::rotation::Euler;
  struct Case {
    const char* name;
    Vector3 goal;
    RotateMode mode;
    // A full turn ends where it began, so only this middle value tells a spin from no movement at
    // all.
    Vector3 halfway;
  };
  // The shortest way to 270 degrees is 90 backwards, hence -45 at half time. The two full turns
  // must pass through 180.
  const Case cases[] = {
      {"ShortestGoesBackwardsTo270", {0, 270, 0}, RotateMode::Shortest, {0, -45, 0}},
      {"Beyond360Spins", {0, 360, 0}, RotateMode::Beyond360, {0, 180, 0}},
      {"LocalAxisAddSpins", {0, 360, 0}, RotateMode::LocalAxisAdd, {0, 180, 0}},
      {"WorldAxisAdd", {90, 0, 0}, RotateMode::WorldAxisAdd, {45, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one transform, and the halfway values assume a start without rotation.
    tr.SetLocalRotation(engine::IdentityRotation());
    // The modes left over here turn by 360 degrees, which is the same as no rotation.
    const Vector3 end =
        c.mode == RotateMode::Shortest || c.mode == RotateMode::WorldAxisAdd ? c.goal : Vector3(0.0f);
    tweens.LocalRotate(tr, c.goal, 1.0f, c.mode).SetEase(Ease::Linear);
    t.Frames(2);
    EXPECT_NEAR(engine::rotation::Angle(tr.LocalRotation(), Euler(c.halfway)), 0.0f, 0.1f);
    t.Frames(2);
    EXPECT_NEAR(engine::rotation::Angle(tr.LocalRotation(), Euler(end)), 0.0f, 0.1f);
  }
}

TEST_F(TweenManagerTest, AdditiveRotationsBlendWithEachOther) {
  using engine::rotation::Euler;
  tweens.LocalRotate(tr, {0, 90, 0}, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  tweens.LocalRotate(tr, {0, -30, 0}, 0.5f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  t.Frames(4);
  // 90 - 30. The longer tween goes on adding its steps after the shorter one ends and doesn't wipe
  // out its share.
  EXPECT_NEAR(engine::rotation::Angle(tr.LocalRotation(), Euler(0, 60, 0)), 0.0f, 0.1f);
}

TEST_F(TweenManagerTest, KillStopsWhereItIsKillWithCompleteJumpsToTheEnd) {
  int completions = 0;
  engine::Tween plain =
      tweens.LocalMoveAxis(tr, 0, 4.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  t.Frame();
  plain.Kill();
  t.Frames(4);
  EXPECT_EQ(X(), 1.0f);
  EXPECT_EQ(completions, 0);

  // Still inside its delay when killed, so its final value has to be worked out without a single
  // step having run.
  engine::Tween back =
      tweens.LocalMoveAxis(tr, 0, 9.0f, 1.0f).SetLoops(2, LoopType::Yoyo).SetDelay(5.0f).OnComplete([&] {
        ++completions;
      });
  back.Kill(true);
  EXPECT_EQ(X(), 1.0f) << "two yoyo legs end where they began, even if the delay never ran";
  EXPECT_EQ(completions, 1);
  back.Kill(true);
  EXPECT_EQ(completions, 1) << "a stale handle does nothing";
}

TEST_F(TweenManagerTest, KillByTargetHitsOnlyThatTarget) {
  engine::GameObject& other = t.Create("other");
  struct Lamp : engine::Behaviour {
    float material = 0.0f;  // stands for a material the renderer owns
    float glow = 0.0f;
  };
  Lamp& lamp = box.AddComponent<Lamp>();
  tweens.LocalMoveAxis(tr, 0, 1.0f, 1.0f);
  tweens.Scale(tr, 2.0f, 1.0f);
  tweens.LocalMoveAxis(other.GetTransform(), 0, 1.0f, 1.0f);
  // Found by its component alone, so killing the component's tweens reaches it.
  tweens.Field(lamp, lamp.glow, 1.0f, 1.0f);
  // The owner decides how long the tween may live, while the address gives it a key apart from the
  // component's other tweens.
  tweens.Field({lamp, &lamp.material}, lamp.material, 1.0f, 1.0f);

  EXPECT_EQ(tweens.Kill(lamp), 1) << "the material's tween has its own key";
  EXPECT_TRUE(tweens.IsTweening({lamp, &lamp.material}));
  // Counts the move and the scale. The material's tween stays, although its component sits on the
  // same object.
  EXPECT_EQ(tweens.Kill(box, true), 2) << "an object's tweens include its transform's";
  EXPECT_EQ(X(), 1.0f);
  EXPECT_EQ(tr.LocalScale(), Vector3(2.0f));
  EXPECT_TRUE(tweens.IsTweening(other.GetTransform()));
  // The other object's move and the material's tween.
  EXPECT_EQ(tweens.ActiveCount(), 2);
  EXPECT_EQ(tweens.KillAll(), 2);
  EXPECT_EQ(tweens.ActiveCount(), 0);
  // Long enough for the killed tweens to have finished, so zeros below show that none of them ran
  // on.
  t.Frames(4);
  EXPECT_EQ(other.GetTransform().LocalPosition().x, 0.0f);
  EXPECT_EQ(lamp.material, 0.0f);
}

TEST_F(TweenManagerTest, ADestroyedTargetOrLinkedOwnerEndsTheTweenSilently) {
  engine::GameObject& owner = t.Create("owner");
  engine::GameObject& other = t.Create("other");
  std::vector<std::string> calls;
  engine::Tween onBox = tweens.LocalMoveAxis(tr, 0, 1.0f, 1.0f)
                            .OnUpdate([&] { calls.push_back("box update"); })
                            .OnComplete([&] { calls.push_back("box complete"); });
  engine::Tween linked =
      tweens.LocalMoveAxis(other.GetTransform(), 0, 1.0f, 1.0f).LinkTo(owner).OnComplete([&] {
        calls.push_back("linked complete");
      });
  t.Frame();
  // Drops the update from the first frame, so whatever is recorded from here on came after the
  // destruction.
  calls.clear();
  t.World().DestroyImmediate(box);
  // Takes effect at the end of the coming frame, unlike the immediate call above, so both ways of
  // losing a tween's object are covered.
  t.World().Destroy(owner);
  t.Frame();  // the owner goes at the end of this frame
  // Read once the owner is gone, because the linked tween may still have moved in that frame.
  const float otherX = other.GetTransform().LocalPosition().x;
  t.Frames(5);
  EXPECT_THAT(calls, testing::IsEmpty());
  EXPECT_FALSE(onBox.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(other.GetTransform().LocalPosition().x, otherX);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, ACompletionThatDestroysTheTargetOfTheNextTweenIsSafe) {
  engine::GameObject& victim = t.Create("victim");
  bool victimDone = false;
  // Both tweens end in the same frame and this one was made first, so its callback destroys the
  // victim just before the other would write to it.
  tweens.LocalMoveAxis(tr, 0, 1.0f, 0.25f).OnComplete([&] { t.World().DestroyImmediate(victim); });
  tweens.LocalMoveAxis(victim.GetTransform(), 0, 1.0f, 0.25f).OnComplete([&] { victimDone = true; });
  t.Frame();
  EXPECT_FALSE(victimDone);
  EXPECT_EQ(X(), 1.0f);
}

TEST_F(TweenManagerTest, PauseHoldsTheTweenAndPlayResumesIt) {
  engine::Tween tween = tweens.LocalMoveAxis(tr, 0, 1.0f, 1.0f).SetEase(Ease::Linear);
  t.Frame();
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  // Two seconds, longer than the whole tween. Paused time must not count, so 0.75 s are still left
  // to play.
  t.Frames(8);
  EXPECT_EQ(X(), 0.25f);
  tween.Play();
  t.Frames(3);
  EXPECT_EQ(X(), 1.0f);
}

TEST_F(TweenManagerTest, ChainedTweensStartFromWhereThePreviousEnded) {
  tr.SetLocalScale(Vector3(0.0f));
  // The follow-up is made in the frame in which the first tween ends and takes its first step one
  // frame later, so the scale is seen at exactly 1 in between.
  tweens.Scale(tr, 1.0f, 0.5f).SetEase(Ease::InBounce).OnComplete([&] {
    tweens.Scale(tr, 0.0f, 0.5f).SetEase(Ease::Linear);
  });
  t.Frames(2);
  EXPECT_EQ(tr.LocalScale(), Vector3(1.0f));
  t.Frame();
  // Half of the 0.5 s way from 1 down to 0.
  EXPECT_FLOAT_EQ(tr.LocalScale().x, 0.5f);
  t.Frame();
  EXPECT_EQ(tr.LocalScale(), Vector3(0.0f));
}

TEST_F(TweenManagerTest, ValuesThroughSettersAndRelativeEnds) {
  int shown = 10;
  std::vector<int> reported;
  tweens
      .Int(
          box, [&] { return shown; },
          [&](int v) {
            shown = v;
            reported.push_back(v);
          },
          20, 1.0f)
      .SetEase(Ease::Linear);
  engine::Color color = engine::Color::Black();
  tweens.ColorTo(
      box, [&] { return color; }, [&](const engine::Color& c) { color = c; }, engine::Color::White(), 0.5f);
  float alpha = 0.25f;
  tweens
      .Float(
          box, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.5f, 1.0f)
      .SetRelative();
  t.Frames(4);
  // The quarters between 10 and 20 are 12.5, 15, 17.5 and 20; the setter gets them rounded, with
  // the halves going up, not cut off.
  EXPECT_THAT(reported, testing::ElementsAre(13, 15, 18, 20));
  EXPECT_EQ(color, engine::Color::White());
  // The relative end is added to the start: 0.25 + 0.5.
  EXPECT_EQ(alpha, 0.75f);
}

// A running value sent off to a new end starts over from where it stands, as a tween made then
// would (its first step in the next frame), keeping its callbacks; an ended one refuses.
TEST_F(TweenManagerTest, RetargetStartsOverFromWhereTheValueStands) {
  float value = 0.0f;
  int completions = 0;
  engine::Tween tween = tweens
                            .Float(
                                box, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .OnComplete([&] { ++completions; });
  t.Frames(2);
  ASSERT_FLOAT_EQ(value, 0.5f);
  // Retargeting writes nothing by itself. The full second starts anew, so 0.5 falls to 0.25 after
  // two frames and reaches 0 after four.
  ASSERT_TRUE(tween.Retarget(0.0f));
  EXPECT_FLOAT_EQ(value, 0.5f);
  t.Frames(2);
  EXPECT_FLOAT_EQ(value, 0.25f) << "half way from 0.5 to 0 after a quarter second and a half";
  t.Frames(2);
  EXPECT_FLOAT_EQ(value, 0.0f);
  // Only the new end reports; the one given up at half way doesn't.
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.Retarget(1.0f)) << "it ended";

  engine::Tween relative = tweens
                               .Float(
                                   box, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                               .SetRelative();
  // A relative tween refuses a new end by returning false and doesn't throw.
  EXPECT_FALSE(relative.Retarget(0.5f));
  EXPECT_FALSE(tweens.Move(tr, {1, 0, 0}, 1.0f).Retarget(0.5f)) << "not a float";
}

TEST_F(TweenManagerTest, CustomCurveIsUsed) {
  // A jump at half time, unlike any smooth curve, so the values can only come from this function.
  tweens.LocalMoveAxis(tr, 0, 1.0f, 1.0f).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
  t.Frame();
  EXPECT_EQ(X(), 0.0f);
  // Progress is 0.75 here, so the 1 comes from the curve and not from the tween having ended.
  t.Frames(2);
  EXPECT_EQ(X(), 1.0f);
  // Custom stands for a curve given as a function, so there is nothing to run when it is chosen by
  // name.
  EXPECT_THROW(tweens.LocalMoveAxis(tr, 0, 1.0f, 1.0f).SetEase(Ease::Custom), std::invalid_argument);
}

TEST_F(TweenManagerTest, PathTweenFollowsTheCurveThroughItsPointsAndFacesAlongIt) {
  // A power of two, so 256 steps add up to the path's one second without rounding.
  test::TestWorld fine(1.0f / 256.0f);
  auto& manager = fine.World().Module<engine::TweenManager>();
  engine::Transform& glove = fine.Create("glove").GetTransform();
  const std::vector<Vector3> points{{0, 0, 0}, {0.4f, 0.2f, 2.0f}, {0, 0, 4}};
  manager.Path(glove, points, 1.0f, {.subdivisions = 10, .orient = true}).SetEase(Ease::Linear);
  float closestToMiddle = 1e9f;
  for (int i = 0; i < 256; ++i) {
    fine.Frame();
    closestToMiddle = std::min(closestToMiddle, engine::mathf::Distance(glove.Position(), points[1]));
    // Early on the curve heads mostly along z, toward (0.4, 0.2, 2), so the object must already
    // face that way.
    if (i == 20) {
      EXPECT_GT(glove.Forward().z, 0.9f);
    }
  }
  EXPECT_LT(closestToMiddle, 0.03f) << "the speed is about 4.2 units/s, 0.016 units per frame";
  EXPECT_EQ(glove.Position(), points[2]);
  EXPECT_THROW(manager.Path(glove, std::vector<Vector3>{}, 1.0f), std::invalid_argument);
}

}  // namespace

namespace {

// Closures capture heap strings: one freed while it runs is reported by AddressSanitizer.
TEST_F(TweenManagerTest, CallbacksThatReplaceThemselvesOrKillTheirTweenFinishSafely) {
  std::vector<std::string> calls;
  engine::Tween tween = tweens.LocalMoveAxis(tr, 0, 4.0f, 1.0f).SetLoops(3);
  // The string is too long to be stored inside the string object, so it lives on the heap and goes
  // when the closure does.
  tween.OnUpdate([&, tween, name = std::string(64, 'u')]() mutable {
    tween.OnUpdate([&] { calls.push_back("second update"); });  // replaces the running closure
    // Reads the closure's own string after it was replaced, which works only if the manager keeps
    // the running closure alive until it returns.
    calls.push_back(name.substr(0, 1));
  });
  tween.OnStepComplete([&, tween, name = std::string(64, 's')]() mutable {
    tween.Kill();  // releases the tween's callbacks while this one runs
    calls.push_back(name.substr(0, 1));
  });
  t.Frames(5);
  // Frame 1 runs the first closure, frames 2 and 3 its replacement. In frame 4 the loop ends and
  // the step callback kills the tween before another update is reported.
  EXPECT_EQ(calls, (std::vector<std::string>{"u", "second update", "second update", "s"}));
  EXPECT_FALSE(tween.IsActive());

  calls.clear();
  engine::Sequence sequence = tweens.CreateSequence();
  sequence.AppendInterval(0.5f).AppendCallback([&, sequence, name = std::string(64, 'k')]() mutable {
    // Both callbacks are due at 0.5 s, so the kill must stop the second one even within the same
    // frame.
    sequence.Kill();
    calls.push_back(name.substr(0, 1));
  });
  sequence.AppendCallback([&] { calls.push_back("after kill"); });
  t.Frames(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"k"}));
}

}  // namespace
