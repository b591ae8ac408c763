/*
 * Drives the shop badge from a stored flag and hides the pre-game view at the first level start.
 * Start and the view's visibility changes both lead through LoadPreGame to SetNotificationOfShop,
 * which can be called repeatedly because it ends the old pulse before it begins another.
 */
#include "ui/screens/PreGameExtendedUI.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "framework/signals/LevelSignals.h"
#include "ui/screens/ScreenChecks.h"

namespace Qorvex {

void PreGameExtendedUI::Awake() { Farebolt::UI::detail::FillView(*this, view); }

void PreGameExtendedUI::OnEnable() {
  if (!_signalBus || !_preferences) {
    Farebolt::UI::detail::ReportNotInjected(*this, "PreGameExtendedUI");
    return;
  }
  subscriptions_.Subscribe<LevelStartSignal, &PreGameExtendedUI::Debug_StartGame>(*_signalBus, this);
  if (engine::ui::View* v = view.Get())
    _visibilityListener.Listen(*v, v->onVisibilityChanged,
                               [this](engine::ui::VisibilityState) { LoadPreGame(); });
}

void PreGameExtendedUI::OnDisable() {
  subscriptions_.Clear();
  _visibilityListener.Reset();
}

void PreGameExtendedUI::LoadPreGame() {
  // Needed although OnEnable checks too: Start calls this even when OnEnable returned early.
  if (!_preferences) return;
  SetNotificationOfShop(_preferences->GetInt(ITEM_AVAILABLE_KEY, 0) == 1);
}

void PreGameExtendedUI::SetNotificationOfShop(bool value) {
  engine::ui::Image* badge = shopNotificationImg.Get();
  // The pulse loops without end, so it is stopped before the scale is reset; otherwise it would go
  // on writing over it.
  _shopNotiTween.Kill();
  if (!badge) return;
  badge->SetEnabled(value);
  // A killed pulse can leave the badge anywhere between 1 and 1.2.
  badge->GetTransform().SetLocalScale(engine::Vector3(1.0f));
  if (!value) return;
  _shopNotiTween = GetWorld()
                       .Module<engine::TweenManager>()
                       .Scale(badge->GetTransform(), kBadgeScale, kBadgePulseTime)
                       .SetLoops(-1, engine::LoopType::Yoyo);
}

void PreGameExtendedUI::Debug_StartGame() {
  if (_levelStarted) return;
  if (engine::ui::View* v = view.Get()) v->Hide();
  _levelStarted = true;
}

}  // namespace Qorvex
