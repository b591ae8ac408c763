#pragma once
// engine::ui::View: a panel of the UI that is shown and hidden, animated or at once.
//
// States (VisibilityState): Visible, Hidden, IsShowing (show animation running), IsHiding.
//   Show()          Hidden or IsHiding → IsShowing → (after the show animation) Visible
//   Hide()          Visible or IsShowing → IsHiding → (after the hide animation) Hidden
//   InstantShow()   → Visible at once;  InstantHide() → Hidden at once
// Asking for the state it is in or heading to does nothing; asking for the other one interrupts
// the running animation, and the new one starts from its own beginning. An animated call whose
// animation has no part on behaves as the instant one. onVisibilityChanged hears every change,
// with the new state, when it happens.
// A view shown and hidden keeps its look: the anchored position and local scale it has when it
// wakes (or is Visible when a hide starts, or RememberShownLook is called) are its shown look.
// Hidden means out of play: the view's canvas group (added when missing) has alpha 0 and neither
// blocks raycasts nor is interactable; a show turns both on at its start, a hide off at its start.
// With autoHideAfterShow, a view that has become Visible hides (animated) after
// autoHideAfterShowDelay seconds of game time, unless shown or hidden again meanwhile.
// Animations and the automatic hide are tweens of the world's TweenManager keyed on the view.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventList.h"
#include "engine/ui/ViewAnimation.h"
#include "engine/ui/VisibilityState.h"

namespace engine::ui {

class CanvasGroup;
class RectTransform;

class View final : public Component {
 public:
  ViewAnimation showAnimation;
  ViewAnimation hideAnimation;
  bool autoHideAfterShow = false;
  float autoHideAfterShowDelay = 3.0f;
  bool startHidden = false;  // Hidden from the start, with no event
  EventList<VisibilityState> onVisibilityChanged;

  void Show(bool instant = false);
  void Hide(bool instant = false);
  void InstantShow() { Show(true); }
  void InstantHide() { Hide(true); }

  VisibilityState Visibility() const { return state_; }
  bool IsVisible() const { return state_ == VisibilityState::Visible; }
  bool IsHidden() const { return state_ == VisibilityState::Hidden; }
  bool IsShowing() const { return state_ == VisibilityState::IsShowing; }
  bool IsHiding() const { return state_ == VisibilityState::IsHiding; }

  void RememberShownLook();
  CanvasGroup& Group() const;
  RectTransform& Rect() const;

 protected:
  void Awake() override;

 private:
  struct Look {
    Vector2 position{0.0f};
    Vector3 scale{1.0f};
    float alpha = 1.0f;
  };
  Look ShownLook() const { return shown_; }
  Look HiddenLook(const ViewAnimation& animation) const;
  void Apply(const Look& look);
  void Play(const ViewAnimation& animation, const Look& from, const Look& to, VisibilityState ending);
  void Arrive(VisibilityState state);
  void SetState(VisibilityState state);
  void SetInteractive(bool interactive);
  void StopTweens();

  VisibilityState state_ = VisibilityState::Visible;
  Look shown_;
  float elapsed_ = 0.0f;
  float autoHideClock_ = 0.0f;
  Tween animation_;
  Tween autoHide_;
};

}  // namespace engine::ui
