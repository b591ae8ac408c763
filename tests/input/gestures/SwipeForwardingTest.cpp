// The swipe components of the UI: SwipeInput forwards its listeners' swipes as the swipe signal,
// SwipeGestureView hides its hint when the level ends.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/SwipeGestureListener.h"
#include "engine/ui/View.h"
#include "framework/installers/SwipeInputInstaller.h"
#include "framework/signals/LevelSignals.h"
#include "input/gestures/SwipeGestureView.h"
#include "input/gestures/SwipeInput.h"
#include "input/support/InputWorld.h"

namespace {

using engine::Vector2;
using engine::ui::VisibilityState;
using Qorvex::SwipeDirection;
using Swipe = Qorvex::SwipeInputInstaller::SwipeGestureSignal;

// Two listeners sit on the same object as the SwipeInput under test. Drag scripts a whole touch,
// each listener recognises it by its own rules, and the forwarded signals collect in `seen` from
// the scene's bus.
class SwipeInputTest : public testing::Test {
 protected:
  SwipeInputTest() {
    w.LoadScene([](engine::di::Container& c) { Qorvex::SwipeInputInstaller().InstallBindings(c); },
                [this](engine::Scene& s) {
                  engine::GameObject& go = w.Object(s, "Swipes");
                  go.AddComponent<engine::ui::SwipeGestureListener>();
                  // Set to differ from the first listener, so that one drag can give two distinct
                  // directions and show which listener each came from.
                  go.AddComponent<engine::ui::SwipeGestureListener>().diagonals = false;
                  forwarder = &go.AddComponent<Qorvex::SwipeInput>();
                });
    swipes = w.SceneContainer().Resolve<engine::signals::SignalBus>().Connect<Swipe>(
        [this](const Swipe& s) { seen.push_back(s.SwipeDirection); });
  }
  // Press, move and release each get a frame. The touch ends up released, so a test can call this
  // repeatedly.
  void Drag(Vector2 by) {
    w.Pointer().Press({500, 500});
    w.Frame();
    w.Pointer().MoveTo(Vector2(500, 500) + by);
    w.Frame();
    w.Pointer().Release();
    w.Frame();
  }

  test::InputWorld w;
  Qorvex::SwipeInput* forwarder = nullptr;
  std::vector<SwipeDirection> seen;
  engine::signals::SignalConnection swipes;
};

// {-60, -50} is DownLeft for the listener with diagonals. The other one takes the longer axis, 60
// against 50, and says Left. The signals arrive in the order the listeners were added.
TEST_F(SwipeInputTest, ForwardsEveryListenersSwipeWithItsDirection) {
  EXPECT_EQ(forwarder->ListenerCount(), 2u);
  Drag({-60, -50});
  EXPECT_EQ(seen, (std::vector{SwipeDirection::DownLeft, SwipeDirection::Left}));
}

// The two entries at the end come from the second drag alone, one per listener. A horizontal drag
// is Right with or without diagonals.
TEST_F(SwipeInputTest, DisabledItForwardsNothing) {
  forwarder->SetEnabled(false);
  Drag({60, 0});
  EXPECT_TRUE(seen.empty());
  forwarder->SetEnabled(true);
  Drag({60, 0});
  EXPECT_EQ(seen, (std::vector{SwipeDirection::Right, SwipeDirection::Right}));
}

enum class LevelEnd { Complete, Fail };

// The parameter picks the signal that ends the level, so each test runs once for a completed and
// once for a failed level.
class SwipeGestureViewTest : public testing::TestWithParam<LevelEnd> {
 protected:
  SwipeGestureViewTest() {
    w.LoadScene({}, [this](engine::Scene& s) {
      engine::GameObject& go = w.Object(s, "Hint");
      view = &go.AddComponent<engine::ui::View>();
      hint = &go.AddComponent<Qorvex::SwipeGestureView>();  // gestureView left empty
    });
  }
  void End() {
    if (GetParam() == LevelEnd::Complete)
      w.Bus().Fire<Qorvex::LevelCompleteSignal>();
    else
      w.Bus().Fire<Qorvex::LevelFailSignal>();
  }

  test::InputWorld w;
  engine::ui::View* view = nullptr;
  Qorvex::SwipeGestureView* hint = nullptr;
};

// No frame is stepped between the signal and the check, so the view has to be hidden while the
// signal is being fired, without an animation.
TEST_P(SwipeGestureViewTest, TheLevelEndHidesTheViewOnItsObjectAtOnce) {
  EXPECT_EQ(hint->gestureView.Get(), view);
  End();
  EXPECT_EQ(view->Visibility(), VisibilityState::Hidden);
}

TEST_P(SwipeGestureViewTest, DisabledItLeavesTheViewShown) {
  hint->SetEnabled(false);
  End();
  EXPECT_EQ(view->Visibility(), VisibilityState::Visible);
}

INSTANTIATE_TEST_SUITE_P(LevelEnds, SwipeGestureViewTest, testing::Values(LevelEnd::Complete, LevelEnd::Fail),
                         [](const auto& info) {
                           return info.param == LevelEnd::Complete ? "Complete" : "Fail";
                         });

}  // namespace
