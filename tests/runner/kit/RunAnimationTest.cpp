/*
 * Follows the run animation from idle through the run blend to the win clip, driven by the signals
 * the game fires. A container with the runner's bindings injects the character when it goes live,
 * a fake swerve component supplies the side move, and the animation turns that into a lean that
 * steers a two-clip mixer. Signals take effect at once, while idling and leaning need a frame to
 * pass. The last test swaps the fake for the real swerve movement to check the bindings
 * themselves.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "KitScene.h"
#include "engine/anim/ClipLoader.h"
#include "engine/core/Random.h"
#include "input/runner/SwerveInputMovement.h"
#include "runner/kit/PlayerRunAnimationBase.h"

namespace kit_test {
namespace {

using engine::anim::ClipPtr;
using Qorvex::Runner::PlayerRunAnimationBase;
using Qorvex::Runner::RunnerSignals;

ClipPtr Clip(const std::string& name, float length, bool loop) {
  // The JSON library reads a brace list as an object when every entry is a pair starting with a
  // string, and as an array otherwise. The extra braces therefore make "curves" and "position"
  // arrays of one object each. The single key keeps the root at zero, so only length and loop
  // matter here.
  const nlohmann::json clip = {{"name", name},
                               {"length", length},
                               {"loop", loop},
                               {"curves", {{{"path", ""}, {"position", {{{"t", 0}, {"v", {0, 0, 0}}}}}}}}};
  return engine::anim::ParseClip(clip, name).clip;
}

// The runner's swerve movement as the animation sees it.
class FakeSwerve : public engine::Behaviour, public Qorvex::Runner::ISwerveSideMove {
 public:
  // Set by the tests between frames. The animation reaches it only through the ISwerveSideMove
  // interface.
  float side = 0.0f;
  float SideMove() const override { return side; }
};

class RunAnimationTest : public ::testing::Test, protected KitScene {
 protected:
  RunAnimationTest() {
    // Has to run before Character(), because going live injects the components from this
    // container.
    InstallRunner();
    // Fixes which idle clip is picked at random.
    World().GetRandom().Seed(7);
  }

  // A runner with its swerve movement; the character below it animates.
  PlayerRunAnimationBase& Character() {
    engine::GameObject& runner = Dormant("Runner");
    swerve = &runner.AddComponent<FakeSwerve>();
    // A child of the runner, so the animation has to find the swerve movement on an object above
    // its own.
    engine::GameObject& model = Dormant("Model", &runner.GetTransform());
    player = &model.AddComponent<engine::anim::AnimationPlayer>();
    auto& animation = model.AddComponent<PlayerRunAnimationBase>();
    animation.idleAnimations = {idleA, idleB};
    animation.winAnimation = win;
    // The two clips sit at x = -1 and x = 1, both at y = 1. The lean moves the parameter along x
    // between them while y stays 1.
    animation.mixerTransition.children = {{left, {-1.0f, 1.0f}}, {right, {1.0f, 1.0f}}};
    // Awakens the runner and the model together, after all fields are set.
    Live(runner);
    return animation;
  }
  engine::anim::MixerState2D* Mixer(PlayerRunAnimationBase& animation) {
    // Looks the state up by the transition it was played from, so the tests call this once the run
    // has started.
    return player->FindState(animation.mixerTransition);
  }

  ClipPtr idleA = Clip("IdleA", 1.0f, true);
  ClipPtr idleB = Clip("IdleB", 1.0f, true);
  ClipPtr win = Clip("Win", 1.0f, false);
  ClipPtr left = Clip("RunLeft", 1.0f, true);
  ClipPtr right = Clip("RunRight", 1.0f, true);
  ClipPtr hop = Clip("Hop", 1.0f, false);
  FakeSwerve* swerve = nullptr;
  engine::anim::AnimationPlayer* player = nullptr;
};

TEST_F(RunAnimationTest, IdleBeforeTheRunThenTheBlendOnStartRunAndTheWinClipOnCompletion) {
  PlayerRunAnimationBase& animation = Character();
  // Character() never sets this field, so the animation must have filled it itself.
  EXPECT_EQ(animation.animationPlayer.Get(), player) << "the player on the same object fills the empty field";
  t.Frame();
  // Seed 7's first Range(0, 2) is 0 (its first draw, 1801096769, has the top bit clear; worked out
  // apart from engine::Random): the first idle clip.
  EXPECT_TRUE(player->IsPlaying(idleA));
  EXPECT_FALSE(player->IsPlaying(idleB));

  // The checks follow without a frame, so the subscriber must have run inside Fire.
  Bus().Fire<RunnerSignals::StartRunSignal>();
  EXPECT_TRUE(animation._running);
  ASSERT_NE(Mixer(animation), nullptr);
  EXPECT_TRUE(Mixer(animation)->IsPlaying());
  EXPECT_EQ(player->Current(), Mixer(animation));

  Bus().Fire<Qorvex::LevelCompleteSignal>();
  EXPECT_TRUE(player->IsPlaying(win));
  EXPECT_EQ(player->Current(), player->FindState(win.get()));
}

TEST_F(RunAnimationTest, LeanFollowsTheSignOfTheSideMoveAndDrivesTheMixer) {
  PlayerRunAnimationBase& animation = Character();
  t.Frame();
  Bus().Fire<RunnerSignals::StartRunSignal>();
  swerve->side = 0.003f;  // only the sign counts
  // Each 0.1 s frame covers a fifth of the distance left to the sign, here 1: 0 + 1 * 0.2 = 0.2,
  // then 0.2 + 0.8 * 0.2 = 0.36, then 0.36 + 0.64 * 0.2 = 0.488.
  for (float expected : {0.2f, 0.36f, 0.488f}) {
    t.Frame();
    EXPECT_NEAR(animation._lastMove, expected, 1e-5f);
    EXPECT_NEAR(Mixer(animation)->Parameter().x, expected, 1e-5f);
    EXPECT_EQ(Mixer(animation)->Parameter().y, 1.0f);
  }
  // The size of 5 is ignored again and the target is -1, so the lean drops from 0.488 to about
  // 0.190 in one frame.
  swerve->side = -5.0f;
  t.Frame();
  EXPECT_NEAR(animation._lastMove, 0.488f + (-1.0f - 0.488f) * 0.2f, 1e-5f);
  swerve->side = 0.0f;
  const float before = animation._lastMove;
  t.Frame();
  EXPECT_NEAR(animation._lastMove, before * 0.8f, 1e-5f) << "no side move eases back towards 0";
}

TEST_F(RunAnimationTest, ClipDuringTheRunPlaysAtItsSpeedAndTheBlendResumesWhenItEnds) {
  PlayerRunAnimationBase& animation = Character();
  t.Frame();
  Bus().Fire<RunnerSignals::StartRunSignal>();
  t.Frame();
  // At double speed the one-second clip lasts 0.5 s, which is five frames of 0.1 s.
  animation.PlayAnimationDuringRun(hop, 2.0f);
  EXPECT_FALSE(animation._running);
  const float leanBefore = animation._lastMove;
  t.Frames(4);  // 0.8 s of a 1 s clip at double speed
  EXPECT_FALSE(animation._running);
  EXPECT_EQ(animation._lastMove, leanBefore) << "no lean while the clip plays";
  // The fifth frame reaches the clip's end and the sixth leaves room for float error in the summed
  // times.
  t.Frames(2);
  EXPECT_TRUE(animation._running) << "the clip's end started the run blend again";
  EXPECT_EQ(player->Current(), Mixer(animation));
}

TEST_F(RunAnimationTest, MissingClipsAreReportedNotFatal) {
  engine::GameObject& runner = Dormant("Runner");
  runner.AddComponent<FakeSwerve>();
  // No clips are assigned, so idle, run and win each meet an empty field in turn.
  runner.AddComponent<engine::anim::AnimationPlayer>();
  auto& animation = runner.AddComponent<PlayerRunAnimationBase>();
  Live(runner);
  t.Frame();
  Bus().Fire<RunnerSignals::StartRunSignal>();
  Bus().Fire<Qorvex::LevelCompleteSignal>();
  t.Frame();
  // The run counts as started even though there was no blend to play.
  EXPECT_TRUE(animation._running);
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, "'idleAnimations' is empty"));
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, "'mixerTransition' has no clips"));
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, "'winAnimation' has no clip"));
}

}  // namespace
}  // namespace kit_test

namespace {

using kit_test::KitScene;
using Qorvex::Runner::PlayerRunAnimationBase;

// The installer's real bindings: the runner's swerve input (one per scene) and, for the run
// animation, the swerve movement found above it.
TEST(RunnerInstallerBindings, TheAnimationReadsTheRealSwerveMovementAboveIt) {
  KitScene scene;
  // The container must hold the bindings before Live injects the components from it.
  scene.InstallRunner();
  engine::GameObject& runner = scene.Dormant("Runner");
  auto& movement = runner.AddComponent<Qorvex::Runner::SwerveInputMovement>();
  engine::GameObject& model = scene.Dormant("Model", &runner.GetTransform());
  model.AddComponent<engine::anim::AnimationPlayer>();
  auto& animation = model.AddComponent<PlayerRunAnimationBase>();
  scene.Live(runner);
  // Nothing assigned this field by hand; injection found the component on the parent object.
  EXPECT_EQ(animation._swerveMovement.Get(), &movement);
  auto& input = scene.container.Resolve<Qorvex::Runner::SwerveInput>();
  // Resolving twice must give the same address, so everything that asks for the input shares one.
  EXPECT_EQ(&scene.container.Resolve<Qorvex::Runner::SwerveInput>(), &input) << "single";
}

}  // namespace
