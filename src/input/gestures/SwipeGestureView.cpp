/*
 * Ties a swipe hint to the end of a level: Awake settles which view to hide, OnEnable subscribes,
 * and both end signals lead to the same instant hide. The bus has to be injected before OnEnable
 * runs.
 */
#include "input/gestures/SwipeGestureView.h"

#include "engine/core/GameObject.h"
#include "framework/signals/LevelSignals.h"
#include "input/detail/NotInjected.h"

namespace Qorvex {

void SwipeGestureView::OnValidate() {
  // Only an empty reference is filled, so a view assigned in content wins over the one on this
  // object.
  if (!gestureView)
    gestureView = engine::Ref<engine::ui::View>(GetGameObject().GetComponent<engine::ui::View>());
}

void SwipeGestureView::OnEnable() {
  if (!_signalBus) {
    detail::ReportNotInjected(*this, "SwipeGestureView", "the signal bus");
    return;
  }
  _signalBus->Subscribe<LevelCompleteSignal, &SwipeGestureView::TurnOffGesture>(this);
  _signalBus->Subscribe<LevelFailSignal, &SwipeGestureView::TurnOffGesture>(this);
}

void SwipeGestureView::OnDisable() {
  if (!_signalBus) return;
  _signalBus->TryUnsubscribe<LevelCompleteSignal, &SwipeGestureView::TurnOffGesture>(this);
  _signalBus->TryUnsubscribe<LevelFailSignal, &SwipeGestureView::TurnOffGesture>(this);
}

void SwipeGestureView::TurnOffGesture() {
  if (engine::ui::View* view = gestureView.Get()) view->InstantHide();
}

}  // namespace Qorvex
