// The drag swipe: the length a drag needs, the diagonal it reports, and the freeze after a swipe.
#include "input/gestures/DragSwipeInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/installers/SwipeInputInstaller.h"
#include "framework/signals/LevelSignals.h"
#include "input/support/InputWorld.h"

namespace {

using engine::Vector2;
using Qorvex::SwipeDirection;
using Swipe = Qorvex::SwipeInputInstaller::SwipeGestureSignal;

const Vector2 kPress{500.0f, 500.0f};

// The scene installer declares the swipe signal through SwipeInputInstaller and binds
// DragSwipeInput next to it. The tests then script the pointer and compare the directions that
// arrive on the scene's bus, in order, in `seen`.
class DragSwipeTest : public testing::Test {
 protected:
  DragSwipeTest() {
    w.LoadScene([](engine::di::Container& c) {
      Qorvex::SwipeInputInstaller().InstallBindings(c);
      c.BindInterfacesAndSelfTo<Qorvex::DragSwipeInput>().AsSingle();
    });
    // Connected after LoadScene, because the scene container that resolves the bus exists only
    // once the scene is built.
    swipes = w.SceneContainer().Resolve<engine::signals::SignalBus>().Connect<Swipe>(
        [this](const Swipe& s) { seen.push_back(s.SwipeDirection); });
  }

  test::InputWorld w{0.125f};  // eighths of a second: the freeze of 0.5 s is four frames exactly
  std::vector<SwipeDirection> seen;
  engine::signals::SignalConnection swipes;
};

struct DragCase {
  const char* name;
  Vector2 drag;
  // An empty list means the drag must report nothing.
  std::vector<SwipeDirection> expected;
};

class DragSwipeDirections : public DragSwipeTest, public testing::WithParamInterface<DragCase> {};

// The press gets a frame of its own, so the drag has a starting point before the pointer jumps by
// the whole offset in the next frame.
TEST_P(DragSwipeDirections, ALongEnoughDragReportsItsDiagonal) {
  w.Pointer().Press(kPress);
  w.Frame();
  w.Pointer().MoveTo(kPress + GetParam().drag);
  w.Frame();
  EXPECT_EQ(seen, GetParam().expected);
}

// The limit is exclusive: {60, 80} is exactly 100 long (3600 + 6400 = 100²) and stays silent,
// while {-101, 1} passes. A left or down diagonal needs both components to be non-zero: {-101, 0}
// and {0, 120} fall through to UpRight.
INSTANTIATE_TEST_SUITE_P(Drags, DragSwipeDirections,
                         testing::Values(DragCase{"ExactlyHundredIsNotEnough", {60, 80}, {}},
                                         DragCase{"HundredAndOneUpLeft", {-101, 1}, {SwipeDirection::UpLeft}},
                                         DragCase{
                                             "StraightLeftIsUpRight", {-101, 0}, {SwipeDirection::UpRight}},
                                         DragCase{"StraightUpIsUpRight", {0, 120}, {SwipeDirection::UpRight}},
                                         DragCase{"DownLeft", {-80, -80}, {SwipeDirection::DownLeft}},
                                         DragCase{"DownRight", {80, -80}, {SwipeDirection::DownRight}},
                                         DragCase{"UpRight", {80, 80}, {SwipeDirection::UpRight}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragSwipeTest, AfterASwipeNothingForHalfASecondThenDragsCountFromWhereTheFingerWas) {
  w.Pointer().Press(kPress);
  w.Frame();
  w.Pointer().MoveTo(kPress + Vector2(0, 150));
  w.Frame();  // swipe, frozen
  w.Pointer().MoveTo(kPress + Vector2(0, 300));
  w.Frames(3);  // 0.375 s of freeze: a drag of 150 more pixels is not reported
  EXPECT_EQ(seen.size(), 1u);
  w.Frame();  // 0.5 s: thawed, the drag restarts from here
  EXPECT_EQ(seen.size(), 1u);
  // Measured from the press this would be 395 pixels and would report, so the silence shows that
  // the origin moved to the thaw point.
  w.Pointer().MoveTo(kPress + Vector2(0, 395));
  w.Frame();
  EXPECT_EQ(seen.size(), 1u);  // 95 pixels from the thaw point
  // From the thaw point at (0, 300) this is (-80, 80), about 113 long, hence UpLeft.
  w.Pointer().MoveTo(kPress + Vector2(-80, 380));
  w.Frame();
  EXPECT_EQ(seen, (std::vector{SwipeDirection::UpRight, SwipeDirection::UpLeft}));
}

TEST_F(DragSwipeTest, APressPlaysAHapticAndTheLevelEndStopsIt) {
  w.Pointer().Press(kPress);
  w.Frame();
  EXPECT_EQ(w.Vibrations(), (test::InputWorld::Calls{test::InputWorld::Success()}));

  w.Bus().Fire<Qorvex::LevelCompleteSignal>();
  w.Pointer().MoveTo(kPress + Vector2(200, 0));
  w.Frame();
  EXPECT_TRUE(seen.empty());

  // The pointer is not moved again: the 200 pixels made while stopped still count, and with no
  // vertical part they give UpRight.
  w.Bus().Fire<Qorvex::LevelStartSignal>();
  w.Frame();
  EXPECT_EQ(seen, (std::vector{SwipeDirection::UpRight}));  // the drag still counts from the press
}

}  // namespace
