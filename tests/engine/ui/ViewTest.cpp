#include "engine/ui/View.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::Vector2;
using engine::ui::VisibilityState;
using enum engine::ui::VisibilityState;

// A view with a half-second show (scale up, fade in) and a half-second hide (slide down, fade out).
class ViewTest : public test::UiFixture {
 protected:
  ViewTest() {
    view.showAnimation.scale = {.enabled = true, .duration = 0.5f, .ease = engine::Ease::Linear};
    view.showAnimation.fade = {
        .enabled = true, .duration = 0.25f, .delay = 0.25f, .ease = engine::Ease::Linear};
    view.hideAnimation.move = {.enabled = true, .duration = 0.5f, .ease = engine::Ease::Linear};
    view.hideAnimation.hiddenOffset = {0, -100};
    view.hideAnimation.fade = {.enabled = true, .duration = 0.5f, .ease = engine::Ease::Linear};
    view.onVisibilityChanged.Add([this](VisibilityState s) { heard.push_back(s); });
  }
  // Steps a frame and notes the state after it.
  std::vector<VisibilityState> Frames(int n) {
    std::vector<VisibilityState> states;
    for (int i = 0; i < n; ++i) {
      t.Frame();
      states.push_back(view.Visibility());
    }
    return states;
  }
  float Alpha() const { return view.Group().Alpha(); }

  engine::ui::RectTransform& rect = Element("panel", {10, 20}, {100, 100});
  engine::ui::View& view = rect.GetGameObject().AddComponent<engine::ui::View>();
  std::vector<VisibilityState> heard;
};

TEST_F(ViewTest, AnimatedHideThenShowPassThroughTheirStates) {
  ASSERT_TRUE(view.IsVisible());
  view.Hide();
  EXPECT_TRUE(view.IsHiding());
  EXPECT_FALSE(view.Group().blocksRaycasts);  // out of play from the start of the hide
  t.Frame();
  EXPECT_EQ(rect.AnchoredPosition(), Vector2(10, -30));  // halfway down
  EXPECT_FLOAT_EQ(Alpha(), 0.5f);
  EXPECT_EQ(Frames(2), (std::vector{Hidden, Hidden}));
  EXPECT_EQ(rect.AnchoredPosition(), Vector2(10, -80));

  view.Show();
  EXPECT_EQ(rect.AnchoredPosition(), Vector2(10, 20));  // not part of the show: back at once
  EXPECT_EQ(rect.GetTransform().LocalScale().x, 0.0f);
  EXPECT_TRUE(view.Group().blocksRaycasts);
  t.Frame();
  EXPECT_TRUE(view.IsShowing());
  EXPECT_FLOAT_EQ(rect.GetTransform().LocalScale().x, 0.5f);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);  // the fade waits for its delay
  EXPECT_EQ(Frames(1), (std::vector{Visible}));
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  EXPECT_EQ(rect.GetTransform().LocalScale(), engine::Vector3(1.0f));
  EXPECT_EQ(heard, (std::vector{IsHiding, Hidden, IsShowing, Visible}));
}

TEST_F(ViewTest, InstantCallsArriveAtOnceWithOneEvent) {
  view.InstantHide();
  EXPECT_TRUE(view.IsHidden());
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(view.Group().interactable);
  view.InstantShow();
  EXPECT_TRUE(view.IsVisible());
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  EXPECT_EQ(rect.AnchoredPosition(), Vector2(10, 20));
  EXPECT_EQ(heard, (std::vector{Hidden, Visible}));
}

TEST_F(ViewTest, AskingForTheStateItIsHeadingToDoesNothing) {
  view.Show();  // already visible
  view.Hide();
  t.Frame();
  view.Hide();  // already hiding: the animation runs on, not restarted
  EXPECT_EQ(Frames(1), (std::vector{Hidden}));
  view.Hide();
  EXPECT_EQ(heard, (std::vector{IsHiding, Hidden}));
}

TEST_F(ViewTest, ShowingInterruptsAHideAndAnInstantHideInterruptsAShow) {
  view.Hide();
  t.Frame();
  view.Show();
  EXPECT_EQ(Frames(2), (std::vector{IsShowing, Visible}));
  view.InstantHide();
  view.Show();
  t.Frame();
  view.InstantHide();
  EXPECT_EQ(Frames(3), (std::vector{Hidden, Hidden, Hidden}));  // the show's tween is gone
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_EQ(heard, (std::vector{IsHiding, IsShowing, Visible, Hidden, IsShowing, Hidden}));
}

TEST_F(ViewTest, AutomaticHideFollowsAShowAfterItsDelay) {
  view.InstantHide();
  view.autoHideAfterShow = true;
  view.autoHideAfterShowDelay = 1.0f;
  view.Show();
  // Visible after 0.5 s, hiding 1 s later, hidden after the half-second hide.
  EXPECT_EQ(Frames(8),
            (std::vector{IsShowing, Visible, Visible, Visible, Visible, IsHiding, IsHiding, Hidden}));

  view.InstantShow();  // an instant show is followed by the automatic hide too
  EXPECT_EQ(Frames(4), (std::vector{Visible, Visible, Visible, IsHiding}));

  view.InstantShow();
  t.Frames(2);
  view.autoHideAfterShow = false;
  view.InstantHide();
  view.InstantShow();  // a new show with the automatic hide off cancels the pending one
  EXPECT_EQ(Frames(6), (std::vector(6, Visible)));
}

TEST_F(ViewTest, AViewWithoutAnimationsShowsAndHidesAtOnce) {
  auto& other = Element("plain", {0, 0}, {10, 10}).GetGameObject().AddComponent<engine::ui::View>();
  other.Hide();
  EXPECT_TRUE(other.IsHidden());
  other.Show();
  EXPECT_TRUE(other.IsVisible());
}

TEST_F(ViewTest, AViewCanStartHidden) {
  auto& go = Element("late", {0, 0}, {10, 10}).GetGameObject();
  go.SetActive(false);
  auto& late = go.AddComponent<engine::ui::View>();
  late.startHidden = true;
  go.SetActive(true);  // wakes now
  EXPECT_TRUE(late.IsHidden());
  EXPECT_FLOAT_EQ(late.Group().Alpha(), 0.0f);
  EXPECT_EQ(events.Raycast(Pixel({0, 0})), nullptr);
}

}  // namespace
