// Both swerve families over the same scripted pointer: the factor's normalisation to the reference
// screen, the first and last frames of a touch, the bound rules, and the signals that switch the
// input and the movement on and off.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/signals/LevelSignals.h"
#include "framework/signals/RunnerSignals.h"
#include "framework/signals/SignalBusInstaller.h"
#include "input/runner/SwerveInput.h"
#include "input/runner/SwerveInputMovement.h"
#include "input/support/InputWorld.h"
#include "input/swerve/SwerveInput.h"
#include "input/swerve/SwerveInputInstaller.h"
#include "input/swerve/SwerveInputMovement.h"
#include "input/swerve/SwerveInputRotate.h"

namespace {

using engine::Vector2;
using Qorvex::Runner::RunnerSignals;

// Seconds per frame. The expected positions below are multiples of it: a factor of 10 gives 10 ×
// 0.02 = 0.2.
constexpr float kDt = 0.02f;
const Vector2 kPress{540.0f, 960.0f};

// Bit flags: kBoth is kFramework | kRunner, and Load tests each bit separately.
enum Family { kFramework = 1, kRunner = 2, kBoth = 3 };

// Load builds the chosen families, StartBoth releases their movement and Swipe makes one frame of
// motion. The pointers of a family that was not loaded stay null, and StartBoth and the bound test
// rely on that to tell what is present.
class SwerveTest : public testing::Test {
 protected:
  // A scene with the chosen families: each with a mover whose target is itself, at local x
  // `startX`; the framework's also with a turner.
  void Load(int families, float startX = 0.0f) {
    // The families are captured by value because LoadScene moves this function into the installer
    // component, which outlives the call. The builder below may capture by reference, since it
    // runs before LoadScene returns.
    w.LoadScene(
        [families](engine::di::Container& c) {
          if (families & kFramework) Qorvex::SwerveInputInstaller().InstallBindings(c);
          if (families & kRunner) {
            // What the runner installer does.
            c.BindInterfacesAndSelfTo<Qorvex::Runner::SwerveInput>().AsSingle();
            auto& bus = Qorvex::SignalBusInstaller::Install(c);
            bus.DeclareSignal<RunnerSignals::StartRunSignal>(engine::signals::SubscriberPolicy::Optional);
            bus.DeclareSignal<RunnerSignals::BonusReachedSignal>(engine::signals::SubscriberPolicy::Optional);
            bus.DeclareSignal<RunnerSignals::StopRunSignal>(engine::signals::SubscriberPolicy::Optional);
          }
        },
        [&](engine::Scene& s) {
          if (families & kFramework) {
            mover = &Place(s, "Mover", startX).AddComponent<Qorvex::SwerveInputMovement>();
            // The mover is its own target, so X(*mover) reads the position it has moved itself to.
            mover->target = engine::Ref<engine::Transform>(&mover->GetTransform());
            turner = &Place(s, "Turner", 0.0f).AddComponent<Qorvex::SwerveInputRotate>();
            turner->target = engine::Ref<engine::Transform>(&turner->GetTransform());
          }
          if (families & kRunner) {
            runnerMover =
                &Place(s, "RunnerMover", startX).AddComponent<Qorvex::Runner::SwerveInputMovement>();
            runnerMover->target = engine::Ref<engine::Transform>(&runnerMover->GetTransform());
          }
        });
    // An error logged while the scene was built or injected stops here, before the bindings are
    // resolved. A failed ASSERT returns from Load only, not from the calling test.
    ASSERT_EQ(w.Log().Count(engine::LogLevel::Error), 0);
    if (families & kFramework) input = &w.SceneContainer().Resolve<Qorvex::SwerveInput>();
    if (families & kRunner) runnerInput = &w.SceneContainer().Resolve<Qorvex::Runner::SwerveInput>();
  }
  engine::GameObject& Place(engine::Scene& s, const char* name, float x) {
    engine::GameObject& go = w.Object(s, name);
    // Set while the object is still dormant, so the components awake at their starting position.
    go.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    return go;
  }
  engine::signals::SignalBus& SceneBus() { return w.SceneContainer().Resolve<engine::signals::SignalBus>(); }
  // The two families listen on different buses: the framework's start goes out on the world's bus,
  // the runner's on the scene's, where Load declared its signals.
  void StartBoth() {
    if (input) w.Bus().Fire<Qorvex::LevelStartSignal>();
    if (runnerInput) SceneBus().Fire<RunnerSignals::StartRunSignal>();
  }
  // Press, then one held frame moved by `pixels`: the factor of that frame is set afterwards.
  void Swipe(Vector2 pixels) {
    w.Pointer().Press(kPress);
    w.Frame();
    // The position is absolute, counted from kPress. A later MoveTo in the same touch therefore
    // moves the pointer by the difference between the two offsets.
    w.Pointer().MoveTo(kPress + pixels);
    w.Frame();
  }
  static float X(const engine::Component& c) { return c.GetTransform().LocalPosition().x; }

  test::InputWorld w{kDt};
  Qorvex::SwerveInput* input = nullptr;
  Qorvex::Runner::SwerveInput* runnerInput = nullptr;
  Qorvex::SwerveInputMovement* mover = nullptr;
  Qorvex::SwerveInputRotate* turner = nullptr;
  Qorvex::Runner::SwerveInputMovement* runnerMover = nullptr;
};

// One screen size with a finger motion in its own pixels, and the factor both inputs must make of
// it.
struct ScreenCase {
  int width, height;
  Vector2 pixels;  // the finger's motion in one frame
  Vector2 factor;  // in reference pixels
};

class SwerveFactor : public SwerveTest, public testing::WithParamInterface<ScreenCase> {};

// On a 2160 × 3840 screen 20 pixels are 20 / (2160 / 1080) = 10 reference pixels. One frame later
// the framework's mover stands at 10 × 0.02 × 0.5 = 0.1 and the runner's at 0.2.
TEST_P(SwerveFactor, IsTheMotionOnTheReferenceScreenAndMovesTheTargetsNextFrame) {
  const ScreenCase& c = GetParam();
  // Set before Load, so the inputs already find this size when the scene starts.
  w.Input().SetScreen({.width = c.width, .height = c.height, .dpi = 420.0f});
  Load(kBoth);
  StartBoth();
  Swipe(c.pixels);
  EXPECT_NEAR(input->MoveFactor().x, c.factor.x, 1e-4f);
  EXPECT_NEAR(input->MoveFactor().y, c.factor.y, 1e-4f);
  EXPECT_NEAR(runnerInput->MoveFactor().x, c.factor.x, 1e-4f);
  EXPECT_NEAR(runnerInput->MoveFactor().y, c.factor.y, 1e-4f);
  EXPECT_EQ(X(*mover), 0.0f);  // the movement ran before the input this frame

  w.Frame();  // held still: the movers use last frame's factor, the input reads no motion now
  EXPECT_NEAR(X(*mover), c.factor.x * kDt * 0.5f, 1e-5f);
  // Euler angles are read back within 0 to 360, so a factor of -10 turns by -0.1 and shows as
  // 359.9. Adding 360 before the fmod brings both signs into that range.
  EXPECT_NEAR(turner->GetTransform().LocalEulerAngles().y,
              std::fmod(c.factor.x * kDt * 0.5f + 360.0f, 360.0f), 1e-3f);
  // The runner's mover applies the factor without the framework's 0.5.
  EXPECT_NEAR(runnerMover->SideMove(), c.factor.x * kDt, 1e-5f);
  EXPECT_NEAR(X(*runnerMover), c.factor.x * kDt, 1e-5f);
  EXPECT_EQ(input->MoveFactor(), Vector2(0.0f));
}

// The wide screen halves the motion, a vertical motion leaves the movers at 0, and the last case
// covers negative motion on both axes.
INSTANTIATE_TEST_SUITE_P(Screens, SwerveFactor,
                         testing::Values(ScreenCase{1080, 1920, {10, 0}, {10, 0}},
                                         ScreenCase{2160, 3840, {20, 0}, {10, 0}},
                                         ScreenCase{1080, 1920, {0, 10}, {0, 10}},
                                         ScreenCase{2160, 3840, {-20, -40}, {-10, -20}}));

// No start signal is fired: both inputs read the pointer from start-up, and only the movement
// waits for a level or a run.
TEST_F(SwerveTest, ReleaseZeroesTheFactorAtOnceAndANewTouchStartsFromZero) {
  Load(kBoth);
  int starts = 0, ends = 0;
  input->slideStartEvent.Add([&] { ++starts; });
  input->slideEndEvent.Add([&] { ++ends; });
  Swipe({30, 0});
  ASSERT_EQ(input->MoveFactor().x, 30.0f);

  w.Pointer().Release();
  w.Frame();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(input->MoveFactor(), Vector2(0.0f));
  EXPECT_EQ(runnerInput->MoveFactor(), Vector2(0.0f));

  w.Frames(3);                                  // past the haptic's cooldown
  // Measured from the old touch's last point at +30 this would be a jump of 270.
  w.Pointer().Press(kPress + Vector2(300, 0));  // far from the last point: the first frame moves nothing
  w.Frame();
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(input->MoveFactor(), Vector2(0.0f));
  w.Pointer().MoveTo(kPress + Vector2(310, 0));
  w.Frame();
  EXPECT_EQ(input->MoveFactor().x, 10.0f);
  // Only the framework's input plays the selection haptic, once per touch.
  EXPECT_EQ(w.Vibrations(),
            (test::InputWorld::Calls{test::InputWorld::Selection(), test::InputWorld::Selection()}));
}

TEST_F(SwerveTest, TheRunnerInputPlaysNoHaptic) {
  Load(kRunner);
  Swipe({30, 0});
  EXPECT_EQ(runnerInput->MoveFactor().x, 30.0f);
  EXPECT_TRUE(w.Vibrations().empty());
}

// startX plus the step that `pixels` makes would lead to a position; endX is where the mover must
// really stand after the bound rule.
struct BoundCase {
  const char* name;
  Family family;
  float startX;
  float pixels;  // one frame's motion on the reference screen
  float endX;
};

class SwerveBound : public SwerveTest, public testing::WithParamInterface<BoundCase> {};

// The bound lies at 2 on either side. From 1.95 a step of 0.1 would reach 2.05: the framework
// drops the step and stays at 1.95, the runner goes to 2. From 1.9 the framework lands exactly on
// 2, which is allowed.
TEST_P(SwerveBound, FrameworkRefusesAStepPastTheBoundRunnerStopsOnIt) {
  const BoundCase& c = GetParam();
  Load(c.family, c.startX);
  StartBoth();
  Swipe({c.pixels, 0});
  w.Frame();
  // The bound cases load one family each, so a null mover means the runner's. The cast gives both
  // branches the common base type.
  const engine::Component& moved = mover ? static_cast<engine::Component&>(*mover) : *runnerMover;
  EXPECT_NEAR(X(moved), c.endX, 1e-5f);
}

// In the fast cases 80 pixels would make a step of 1.6, still inside the bound, so stopping at 1
// can only come from the runner's step limit.
INSTANTIATE_TEST_SUITE_P(
    Bounds, SwerveBound,
    testing::Values(BoundCase{"FrameworkPastTheBound", kFramework, 1.95f, 10, 1.95f},  // +0.1 refused whole
                    BoundCase{"FrameworkOntoTheBound", kFramework, 1.9f, 10, 2.0f},
                    BoundCase{"FrameworkPastTheLowerBound", kFramework, -1.95f, -10, -1.95f},
                    BoundCase{"RunnerPastTheBound", kRunner, 1.95f, 5, 2.0f},  // +0.1 cut to 0.05
                    BoundCase{"RunnerPastTheLowerBound", kRunner, -1.95f, -5, -2.0f},
                    BoundCase{"RunnerFastStepLimited", kRunner, 0.0f, 80, 1.0f},  // 50 × 0.02
                    BoundCase{"RunnerFastStepLimitedLeft", kRunner, 0.0f, -80, -1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwerveTest, FrameworkLevelSignalsSwitchInputAndMovement) {
  Load(kFramework);
  Swipe({10, 0});
  w.Frame();
  EXPECT_EQ(X(*mover), 0.0f);  // the input runs from start-up, the movement waits for the level
  // Ends the first touch, so the Swipe after the level start presses anew.
  w.Pointer().Release();
  w.Frame();

  w.Bus().Fire<Qorvex::LevelStartSignal>();
  Swipe({10, 0});
  w.Frame();
  EXPECT_NEAR(X(*mover), 0.1f, 1e-5f);

  w.Bus().Fire<Qorvex::LevelFailSignal>();
  const Vector2 before = input->MoveFactor();
  // 40 pixels beyond the last point. Were input and movement still on, the mover would gain 40 ×
  // 0.02 × 0.5 = 0.4. It takes two frames to show, since the movement uses the factor of the frame
  // before.
  w.Pointer().MoveTo(kPress + Vector2(50, 0));
  w.Frame();
  w.Frame();
  EXPECT_FALSE(input->CanTakeInput());
  EXPECT_FALSE(mover->CanMove());
  EXPECT_EQ(input->MoveFactor(), before);
  EXPECT_NEAR(X(*mover), 0.1f, 1e-5f);

  // A new start re-reads the screen.
  w.Input().SetScreen({.width = 2160, .height = 3840, .dpi = 420.0f});
  w.Bus().Fire<Qorvex::LevelStartSignal>();
  // 2160 / 1080 and 3840 / 1920. The screen changed after the scene was loaded, so a size kept
  // from start-up would not give 2.
  EXPECT_EQ(input->ScreenPixelDensityX(), 2.0f);
  EXPECT_EQ(input->ScreenPixelDensityY(), 2.0f);
  w.Bus().Fire<Qorvex::LevelCompleteSignal>();
  EXPECT_FALSE(input->CanTakeInput());
  EXPECT_FALSE(mover->CanMove());
  EXPECT_FALSE(turner->CanMove());
}

TEST_F(SwerveTest, RunnerSignalsSwitchInputAndMovement) {
  Load(kRunner);
  SceneBus().Fire<RunnerSignals::StartRunSignal>();
  EXPECT_TRUE(runnerMover->CanMove());
  SceneBus().Fire<RunnerSignals::BonusReachedSignal>();  // stops the movement only
  EXPECT_FALSE(runnerMover->CanMove());
  Swipe({10, 0});
  // The movement lags the input by a frame; without this one the position would be 0 even with the
  // mover running.
  w.Frame();
  EXPECT_EQ(X(*runnerMover), 0.0f);
  EXPECT_TRUE(runnerInput->CanTakeInput());

  // Switches the movement back on after the bonus, so that the stop signal has something to switch
  // off.
  SceneBus().Fire<RunnerSignals::StartRunSignal>();
  SceneBus().Fire<RunnerSignals::StopRunSignal>();
  EXPECT_FALSE(runnerInput->CanTakeInput());
  EXPECT_FALSE(runnerMover->CanMove());
}

// Enabling the mover again does not make up for the missed signal. The turner, left enabled, shows
// that the start did go out.
TEST_F(SwerveTest, ADisabledMoverHearsNoStart) {
  Load(kFramework);
  mover->SetEnabled(false);
  w.Bus().Fire<Qorvex::LevelStartSignal>();
  mover->SetEnabled(true);
  EXPECT_FALSE(mover->CanMove());
  EXPECT_TRUE(turner->CanMove());
}

// With no width or height the pixel density is 0, and dividing the motion of 10 by it would give
// infinity. Both axes move, so both divisions are covered.
TEST(SwerveScreen, AScreenWithoutSizeReportsNoMotionInsteadOfInfinity) {
  test::InputWorld w{kDt};
  w.Input().SetScreen({.width = 0, .height = 0, .dpi = 420.0f});
  w.LoadScene([](engine::di::Container& c) { Qorvex::SwerveInputInstaller().InstallBindings(c); });
  auto& input = w.SceneContainer().Resolve<Qorvex::SwerveInput>();
  w.Pointer().Press(kPress);
  w.Frame();
  w.Pointer().MoveTo(kPress + Vector2(10, 10));
  w.Frame();
  EXPECT_EQ(input.MoveFactor(), Vector2(0.0f));
}

}  // namespace
