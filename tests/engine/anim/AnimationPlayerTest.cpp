/*
 * Plays clips on the fixture's small character and checks the poses, weights, times and end events
 * that result. The world steps 0.1 s a frame, so n frames are n / 10 s and a 0.4 s fade moves a
 * weight by 0.25 per frame. Held poses at different x positions make a blend readable as a
 * weighted sum. Playing a clip again reuses its state, so references returned by Play stay in use
 * across later calls.
 */
#include <stdexcept>

#include "AnimFixture.h"

namespace animtest {
namespace {

using PlayerTest = AnimFixture;

TEST_F(PlayerTest, SamplesAClipAtItsKeysAndLinearlyBetween) {
  TransformCurve hipsCurve{"Hips", {{0.0f, {0, 0, 0}}, {1.0f, {4, 0, 0}}, {2.0f, {4, 2, 0}}}, {}, {}};
  TransformCurve spineCurve{
      "Hips/Spine", {}, {{0.0f, IdentityRotation()}, {2.0f, rotation::Euler(0, 90, 0)}}, {}};
  ClipState& state = player.Play(
      std::make_shared<const AnimationClip>("Walk", 2.0f, false, std::vector{hipsCurve, spineCurve}));

  struct Case {
    float time;
    Vector3 hips;
    float spineYaw;
  };
  // Expected values follow from the keys. At 0.25 s the hips are a quarter of the way to 4, so x =
  // 1, and the spine has turned 90 * 0.25 / 2 = 11.25 degrees. At 1.5 s the hips are halfway
  // between the last two keys, so y = 1.
  for (const Case& c : {Case{0.0f, {0, 0, 0}, 0}, Case{0.25f, {1, 0, 0}, 11.25f}, Case{1.0f, {4, 0, 0}, 45},
                        Case{1.5f, {4, 1, 0}, 67.5f}, Case{2.0f, {4, 2, 0}, 90}}) {
    SCOPED_TRACE(c.time);
    state.SetTime(c.time);
    // A step of 0 writes the pose without advancing time, so the sample falls exactly on the time
    // just set.
    player.Evaluate(0.0f);
    EXPECT_VEC3_NEAR(HipsPosition(), c.hips, 1e-5f);
    // Comparing the angle between the rotations avoids a false mismatch, since a quaternion and
    // its negation stand for the same rotation.
    EXPECT_NEAR(rotation::Angle(spine.GetTransform().LocalRotation(), rotation::Euler(0, c.spineYaw, 0)),
                0.0f, 0.05f);
  }
}

TEST_F(PlayerTest, CrossFadeRaisesTheNewClipLinearlyAndBlendsThePose) {
  const ClipPtr idle = Hold("Idle", {0, 0, 0});
  const ClipPtr run = Hold("Run", {8, 0, 0});
  player.Play(idle);
  t.Frame();
  player.Play(run, 0.4f);
  // The target counts as playing from the very start of its fade, at weight 0.
  EXPECT_TRUE(player.IsPlaying(run));
  EXPECT_EQ(player.FindState(run.get())->Weight(), 0.0f);

  for (int frame = 1; frame <= 4; ++frame) {
    SCOPED_TRACE(frame);
    t.Frame();
    // The two weights always add up to 1: after frame 1 Run has 0.25 and Idle 0.75, which puts the
    // hips at x = 2.
    const float w = 0.25f * static_cast<float>(frame);
    EXPECT_NEAR(player.FindState(run.get())->Weight(), w, 1e-5f);
    EXPECT_NEAR(player.FindState(idle.get())->Weight(), 1.0f - w, 1e-5f);
    EXPECT_VEC3_NEAR(HipsPosition(), Vector3(8 * w, 0, 0), 1e-4f);
    // The faded-out clip counts until its weight reaches 0, and not after.
    EXPECT_EQ(player.IsPlaying(idle), frame < 4);
    EXPECT_TRUE(player.IsPlaying(run));
  }
}

TEST_F(PlayerTest, FadeFromNothingStartsAtTheRestPose) {
  // Set before the first Play, so this is the rest pose that fills the missing weight: 0.75 * 2 +
  // 0.25 * 10 = 4 after one frame.
  hips.GetTransform().SetLocalPosition({2, 0, 0});
  player.Play(Hold("Run", {10, 0, 0}), 0.4f);
  t.Frame();
  EXPECT_VEC3_NEAR(HipsPosition(), Vector3(4, 0, 0), 1e-4f);  // a quarter of the way from 2 to 10
  t.Frames(3);
  EXPECT_VEC3_NEAR(HipsPosition(), Vector3(10, 0, 0), 1e-4f);
}

TEST_F(PlayerTest, InterruptedFadeBringsEveryOtherStateDownTogether) {
  const ClipPtr a = Hold("A", {0, 0, 0});
  const ClipPtr b = Hold("B", {4, 0, 0});
  const ClipPtr c = Hold("C", {8, 0, 0});
  player.Play(a);
  player.Play(b, 0.4f);
  t.Frames(2);  // halfway: A 0.5, B 0.5
  // A and B, at 0.5 each, shrink in the same proportion as C rises. With C at 0.5 they hold 0.25
  // each, the sum stays 1, and the hips are at 1 + 4 = 5.
  player.Play(c, 0.4f);
  t.Frames(2);
  EXPECT_NEAR(player.FindState(a.get())->Weight(), 0.25f, 1e-5f);
  EXPECT_NEAR(player.FindState(b.get())->Weight(), 0.25f, 1e-5f);
  EXPECT_NEAR(player.FindState(c.get())->Weight(), 0.5f, 1e-5f);
  EXPECT_VEC3_NEAR(HipsPosition(), Vector3(0.25f * 4 + 0.5f * 8, 0, 0), 1e-4f);
  t.Frames(2);
  EXPECT_FALSE(player.IsPlaying(a));
  EXPECT_FALSE(player.IsPlaying(b));
  EXPECT_EQ(player.Current(), player.FindState(c.get()));
}

TEST_F(PlayerTest, TimeRunsAtPlayerSpeedTimesStateSpeedAndLoopsCountInNormalisedTime) {
  ClipState& state = player.Play(Slide("Loop", {0, 0, 0}, {4, 0, 0}, 2.0f, true));
  state.SetSpeed(3.0f);
  player.SetSpeed(0.5f);
  t.Frames(10);  // 1 s × 1.5 = 1.5 s of a 2 s loop
  EXPECT_NEAR(state.NormalizedTime(), 0.75f, 1e-4f);
  // Now 3 s of clip time have passed in a 2 s loop: normalised time keeps counting to 1.5, while
  // Time wraps to 1 s, the middle of the slide at x = 2.
  t.Frames(10);
  EXPECT_NEAR(state.NormalizedTime(), 1.5f, 1e-4f);
  EXPECT_NEAR(state.Time(), 1.0f, 1e-4f);
  EXPECT_VEC3_NEAR(HipsPosition(), Vector3(2, 0, 0), 1e-3f);
}

TEST_F(PlayerTest, NonLoopingClipHoldsItsLastPoseAndStillCountsAsPlaying) {
  ClipState& state = player.Play(Slide("Wave", {0, 0, 0}, {5, 0, 0}, 0.5f));
  t.Frames(8);
  // After 0.8 s of a 0.5 s clip the time is held at exactly 1, so an exact comparison is right
  // here.
  EXPECT_EQ(state.NormalizedTime(), 1.0f);
  EXPECT_VEC3_NEAR(HipsPosition(), Vector3(5, 0, 0), 1e-5f);
  EXPECT_TRUE(player.IsPlaying(state.Clip()));
}

TEST_F(PlayerTest, ReplayingKeepsTheTimeOfAPlayingStateAndRestartsAFinishedOne) {
  const ClipPtr loop = Slide("Loop", {0, 0, 0}, {1, 0, 0}, 1.0f, true);
  const ClipPtr once = Slide("Once", {0, 0, 0}, {1, 0, 0}, 0.3f);
  player.Play(loop);
  t.Frames(3);
  player.Play(once, 0.2f);
  t.Frame();
  // The loop had 0.3 s before the fade and ran on for one frame during it, so it is picked up at
  // 0.4 while it still has weight.
  EXPECT_NEAR(player.Play(loop, 0.2f).NormalizedTime(), 0.4f, 1e-4f);  // still fading out: no pop
  player.Play(once);
  t.Frames(5);
  // The 0.3 s clip has reached its end during these five frames, so playing it again starts from 0
  // instead of staying on the last pose.
  EXPECT_EQ(player.Play(once).NormalizedTime(), 0.0f);
}

TEST_F(PlayerTest, EndEventIsReplacedNotAddedAndClearedByTheNextPlay) {
  const ClipPtr wave = Slide("Wave", {0, 0, 0}, {1, 0, 0}, 0.5f);
  int first = 0;
  int second = 0;
  ClipState& state = player.Play(wave);
  state.SetEndEvent([&] { ++first; });
  state.SetEndEvent([&] { ++second; });
  t.Frames(10);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);  // once per play, not every frame after the end

  player.Play(wave);  // a new play drops the old callback
  EXPECT_FALSE(state.HasEndEvent());
  t.Frames(10);
  EXPECT_EQ(second, 1);

  // Superseded before its end: it reaches the end while fading out, and stays quiet.
  player.Play(wave).SetEndEvent([&] { ++second; });
  // Superseded at 0.3 s, the clip reaches its 0.5 s end two frames into the fade, still with
  // weight 0.5, and yet must not call back.
  t.Frames(3);
  player.Play(Hold("Idle", {}), 0.4f);
  t.Frames(4);
  EXPECT_EQ(second, 1);
}

TEST_F(PlayerTest, LoopingClipFiresItsEndEventAtEachLoopEnd) {
  int ends = 0;
  player.Play(Slide("Loop", {0, 0, 0}, {1, 0, 0}, 0.5f, true)).SetEndEvent([&] { ++ends; });
  t.Frames(12);  // 1.2 s: two loops done
  // The ends fall at 0.5 s and 1.0 s; the third, at 1.5 s, is not reached. Unlike a one-shot clip,
  // a loop keeps its callback after firing.
  EXPECT_EQ(ends, 2);
}

TEST_F(PlayerTest, EndEventCanPlayTheNextStateAtDoubleSpeed) {
  // A one-off during a run: the clip at speed 2, then back to the run blend when it ends.
  MixerTransition2D runBlend{{{Hold("Left", {-1, 0, 0}), {-1, 1}}, {Hold("Right", {1, 0, 0}), {1, 1}}},
                             {0, 1}};
  const ClipPtr hop = Slide("Hop", {0, 0, 0}, {0, 3, 0}, 1.0f);
  player.Play(runBlend, 0.3f);
  t.Frames(3);
  ClipState& state = player.Play(hop, 0.3f);
  state.SetSpeed(2.0f);
  // The callback calls Play from inside the player's own update, so the player has to cope with
  // its current state changing while it fires end events.
  state.SetEndEvent([&] { player.Play(runBlend, 0.3f); });
  t.Frames(4);
  EXPECT_EQ(player.Current(), &state);
  t.Frame();  // 0.5 s at double speed: the end
  EXPECT_EQ(player.Current(), player.FindState(runBlend));
  // Three frames complete the 0.3 s fade, after which the hop has no weight left and stops
  // counting as playing.
  t.Frames(3);
  EXPECT_FALSE(player.IsPlaying(hop));
}

TEST_F(PlayerTest, CurveOfAMissingPartIsIgnoredWithAWarning) {
  TransformCurve tail{"Hips/Tail", {{0.0f, {9, 9, 9}}}, {}, {}};
  TransformCurve hipsCurve{"Hips", {{0.0f, {1, 2, 3}}}, {}, {}};
  // The curve without a target comes first, so the hips moving to their key shows that a missing
  // part does not stop the curves after it.
  player.Play(std::make_shared<const AnimationClip>("Odd", 1.0f, true, std::vector{tail, hipsCurve}));
  t.Frame();
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "\"Hips/Tail\""));
  EXPECT_VEC3_NEAR(HipsPosition(), Vector3(1, 2, 3), 1e-6f);
}

TEST_F(PlayerTest, MisuseThrowsWithAHint) {
  // The refused inputs are a null clip, a negative fade time, a mixer with no children and, at the
  // end, a clip of zero length.
  EXPECT_THROW(player.Play(ClipPtr{}), std::invalid_argument);
  EXPECT_THROW(player.Play(Hold("Idle", {}), -0.1f), std::invalid_argument);
  EXPECT_THROW(player.Play(MixerTransition2D{}), std::invalid_argument);
  character.AddComponent<AnimationPlayer>();  // Awake refuses it: reported, not raised
  EXPECT_TRUE(t.Log().Contains(LogLevel::Error, "Awake threw std::logic_error"));
  EXPECT_TRUE(t.Log().Contains(LogLevel::Error, "already drives an AnimationPlayer"));
  EXPECT_THROW(AnimationClip("Empty", 0.0f, false, {}), std::invalid_argument);
}

TEST_F(PlayerTest, DisabledAnimatorFreezesTimeAndPose) {
  ClipState& state = player.Play(Slide("Walk", {0, 0, 0}, {10, 0, 0}, 1.0f, true));
  t.Frames(3);
  const Vector3 before = HipsPosition();
  Animator* animator = character.GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  animator->SetEnabled(false);  // what a ragdoll does
  t.Frames(2);
  // Exact equality is meant here and below: a disabled animator must not write the pose at all, or
  // it would undo what physics does to the body.
  EXPECT_EQ(HipsPosition(), before);
  hips.GetTransform().SetLocalPosition({0, -1, 0});  // physics moves the body
  t.Frames(3);
  EXPECT_EQ(HipsPosition(), Vector3(0, -1, 0));
  // The five disabled frames added nothing, so playback goes on from 0.3 and the next frame gives
  // 0.4, which is x = 4 on the slide to 10.
  EXPECT_NEAR(state.NormalizedTime(), 0.3f, 1e-5f);
  animator->SetEnabled(true);
  t.Frame();
  EXPECT_NEAR(state.NormalizedTime(), 0.4f, 1e-5f);
  EXPECT_VEC3_NEAR(HipsPosition(), Vector3(4, 0, 0), 1e-4f);
}

}  // namespace
}  // namespace animtest
