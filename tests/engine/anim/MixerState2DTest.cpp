/*
 * Checks the weights of a two-dimensional mixer and how they shape pose and timing. Each test
 * places clips at points of a parameter plane, obtains a MixerState2D from the fixture's player
 * and reads the blend. The weight test sets the parameter and reads the state without stepping a
 * frame, while the other two play the mixer, step frames and then read the Hips position.
 */
#include "AnimFixture.h"

namespace animtest {
namespace {

using MixerTest = AnimFixture;

// Four clips on the corners of a unit square; each holds Hips at its own corner (×10 on x and z).
MixerTransition2D Square() {
  MixerTransition2D mixer;
  // This order fixes the child indices that the expected weights rely on: 1 is (1, 0) and 2 is (0,
  // 1).
  for (const Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)})
    mixer.children.push_back({Hold("corner", {corner.x * 10, 0, corner.y * 10}), corner});
  return mixer;
}

TEST_F(MixerTest, WeightsAtCornersBetweenAndBeyond) {
  const MixerTransition2D square = Square();
  MixerState2D& mixer = player.GetOrCreateState(square);
  struct Case {
    Vector2 parameter;
    float weights[4];
  };
  const Case cases[] = {
      {{0, 0}, {1, 0, 0, 0}},  {{1, 0}, {0, 1, 0, 0}},          {{0, 1}, {0, 0, 1, 0}},
      {{1, 1}, {0, 0, 0, 1}},  {{0.5f, 0}, {0.5f, 0.5f, 0, 0}}, {{0.5f, 0.5f}, {0.25f, 0.25f, 0.25f, 0.25f}},
      {{2, -1}, {0, 1, 0, 0}},  // beyond a corner, that corner holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "parameter (" << c.parameter.x << ", " << c.parameter.y << ")");
    mixer.SetParameter(c.parameter);
    float sum = 0.0f;
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(mixer.ChildWeight(i), c.weights[i], 1e-5f) << "child " << i;
      sum += mixer.ChildWeight(i);
    }
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
  }
}

TEST_F(MixerTest, LeanBlendFollowsItsParameterIntoThePose) {
  MixerTransition2D lean;
  // All three points lie on the line y = 1, so they span no triangle and the blend must work along
  // a line.
  lean.children = {{Hold("Left", {-1, 0, 1}), {-1, 1}},
                   {Hold("Ahead", {0, 0, 1}), {0, 1}},
                   {Hold("Right", {1, 0, 1}), {1, 1}}};
  lean.parameter = {0, 1};
  MixerState2D& mixer = player.Play(lean, 0.0f);
  EXPECT_TRUE(player.IsPlaying(lean));
  t.Frame();
  EXPECT_VEC3_NEAR(HipsPosition(), Vector3(0, 0, 1), 1e-5f);
  // Between Ahead and Right the weights are 0.512 and 0.488, so x is 0.512 * 0 + 0.488 * 1.
  mixer.SetParameter({0.488f, 1});
  t.Frame();
  EXPECT_NEAR(mixer.ChildWeight(0), 0.0f, 1e-6f);  // the far side takes no part
  EXPECT_VEC3_NEAR(HipsPosition(), Vector3(0.488f, 0, 1), 1e-5f);
}

TEST_F(MixerTest, ClipsOfDifferentLengthsRunInStep) {
  MixerTransition2D walk;
  walk.children = {{Slide("Slow", {0, 0, 0}, {1, 0, 0}, 2.0f, true), {0, 0}},
                   {Slide("Fast", {0, 0, 0}, {1, 0, 0}, 1.0f, true), {1, 0}}};
  walk.parameter = {0.5f, 0};
  MixerState2D& mixer = player.Play(walk);
  // The weighted mean of the lengths: 0.5 * 2 + 0.5 * 1.
  EXPECT_NEAR(mixer.Length(), 1.5f, 1e-6f);
  t.Frames(6);  // 0.6 s of a 1.5 s loop: both clips at 40 %
  EXPECT_NEAR(mixer.NormalizedTime(), 0.4f, 1e-5f);
  // On separate clocks the clips would stand at 0.3 and 0.6 and blend to 0.45; a shared normalized
  // time puts both at 0.4.
  EXPECT_VEC3_NEAR(HipsPosition(), Vector3(0.4f, 0, 0), 1e-4f);
}

}  // namespace
}  // namespace animtest
