/*
 * Moves a view between shown and hidden by applying a Look, which bundles anchored position, local
 * scale and alpha. Show and Hide first stop the running tweens and switch interactivity, then
 * either apply the final look at once or let Play blend towards it. Both routes end in Arrive,
 * which sets the final state and may start the automatic hide. The hidden look is computed from
 * shown_, so shown_ must be captured while the view is in its proper place.
 */
#include "engine/ui/View.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

const char* VisibilityStateName(VisibilityState state) {
  switch (state) {
    case VisibilityState::Visible:
      return "Visible";
    case VisibilityState::Hidden:
      return "Hidden";
    case VisibilityState::IsShowing:
      return "IsShowing";
    case VisibilityState::IsHiding:
      return "IsHiding";
  }
  return "?";
}

CanvasGroup& View::Group() const {
  if (auto* group = GetGameObject().GetComponent<CanvasGroup>()) return *group;
  return GetGameObject().AddComponent<CanvasGroup>();
}

RectTransform& View::Rect() const { return RectTransform::Require(GetGameObject()); }

// The shown look is captured before the hidden one is applied; the other way round, the hidden
// offset would become part of it. The state is assigned directly, which is why no event is sent.
void View::Awake() {
  Group();
  RememberShownLook();
  if (!startHidden) return;
  Apply(HiddenLook(hideAnimation));
  Group().SetAlpha(0.0f);
  SetInteractive(false);
  state_ = VisibilityState::Hidden;
}

// The alpha is fixed at 1 and not read from the group, so a view always returns fully opaque.
void View::RememberShownLook() { shown_ = {Rect().AnchoredPosition(), GetTransform().LocalScale(), 1.0f}; }

// A disabled part keeps its shown value. With move enabled and the default offset (0, -300), a
// view shown at (0, 40) hides at (0, -260).
View::Look View::HiddenLook(const ViewAnimation& animation) const {
  Look look = shown_;
  if (animation.move.enabled) look.position += animation.hiddenOffset;
  if (animation.scale.enabled) look.scale = animation.hiddenScale;
  if (animation.fade.enabled) look.alpha = animation.hiddenAlpha;
  return look;
}

void View::Apply(const Look& look) {
  Rect().SetAnchoredPosition(look.position);
  GetTransform().SetLocalScale(look.scale);
  Group().SetAlpha(look.alpha);
}

void View::Show(bool instant) {
  if (state_ == VisibilityState::Visible) return;
  // An instant call gets past this test and cuts the running show short.
  if (state_ == VisibilityState::IsShowing && !instant) return;
  StopTweens();
  SetInteractive(true);
  if (instant || !showAnimation.Animates()) {
    Apply(ShownLook());
    Arrive(VisibilityState::Visible);
    return;
  }
  SetState(VisibilityState::IsShowing);
  Play(showAnimation, HiddenLook(showAnimation), ShownLook(), VisibilityState::Visible);
}

void View::Hide(bool instant) {
  if (state_ == VisibilityState::Hidden) return;
  if (state_ == VisibilityState::IsHiding && !instant) return;
  // In the middle of an animation the position and scale are passing values, and capturing them
  // would shift the shown look for good.
  if (state_ == VisibilityState::Visible) RememberShownLook();
  StopTweens();
  SetInteractive(false);
  if (instant || !hideAnimation.Animates()) {
    Apply(HiddenLook(hideAnimation));
    Group().SetAlpha(0.0f);
    Arrive(VisibilityState::Hidden);
    return;
  }
  SetState(VisibilityState::IsHiding);
  Look from = ShownLook();
  // Starting from the current alpha keeps a half-faded view from flashing: interrupted at 0.4, it
  // fades out from 0.4, not from 1.
  from.alpha = Group().Alpha();
  Play(hideAnimation, from, HiddenLook(hideAnimation), VisibilityState::Hidden);
}

// One tween drives every part: it counts the animation's seconds and each part reads its own
// progress from them, so the parts stay in step and one kill stops them all.
void View::Play(const ViewAnimation& animation, const Look& from, const Look& to, VisibilityState ending) {
  Apply(from);
  elapsed_ = 0.0f;
  // Captures copies, since the references belong to the caller and the tween outlives this call.
  auto render = [this, animation, from, to](float elapsed) {
    elapsed_ = elapsed;
    Look now = from;
    if (animation.move.enabled)
      now.position = glm::mix(from.position, to.position, animation.move.ProgressAt(elapsed));
    if (animation.scale.enabled)
      now.scale = glm::mix(from.scale, to.scale, animation.scale.ProgressAt(elapsed));
    if (animation.fade.enabled)
      now.alpha = glm::mix(from.alpha, to.alpha, animation.fade.ProgressAt(elapsed));
    Apply(now);
  };
  const float duration = animation.Duration();
  // The value runs linearly from 0 to the duration, so it equals the seconds elapsed; any other
  // ease would distort each part's own. With a delay of 0.2 and a duration of 0.5, a part is
  // halfway, before easing, at 0.45.
  animation_ = GetWorld()
                   .Module<TweenManager>()
                   .Float(
                       TweenTarget(*this, &elapsed_), [this] { return elapsed_; }, render, duration, duration)
                   .SetEase(Ease::Linear)
                   .OnComplete([this, ending, to] {
                     Apply(to);
                     // The end look has a nonzero alpha when fade is disabled or hiddenAlpha is
                     // above 0, yet Hidden requires 0.
                     if (ending == VisibilityState::Hidden) Group().SetAlpha(0.0f);
                     Arrive(ending);
                   });
}

void View::Arrive(VisibilityState state) {
  SetState(state);
  // The member is tested again because a handler called by SetState may already have hidden the
  // view.
  if (state != VisibilityState::Visible || !autoHideAfterShow || state_ != VisibilityState::Visible) return;
  autoHideClock_ = 0.0f;
  // Only the completion matters; the clock's value is not used for anything else.
  autoHide_ = GetWorld()
                  .Module<TweenManager>()
                  .Field(TweenTarget(*this, &autoHideClock_), autoHideClock_, 1.0f, autoHideAfterShowDelay)
                  .SetEase(Ease::Linear)
                  .OnComplete([this] { Hide(); });
}

void View::SetState(VisibilityState state) {
  if (state_ == state) return;
  state_ = state;
  onVisibilityChanged.Invoke(state);
}

void View::SetInteractive(bool interactive) {
  CanvasGroup& group = Group();
  group.blocksRaycasts = interactive;
  group.interactable = interactive;
}

void View::StopTweens() {
  animation_.Kill();
  autoHide_.Kill();
}

}  // namespace engine::ui
