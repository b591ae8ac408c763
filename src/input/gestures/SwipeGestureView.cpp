/*
 * Hides the hint view on either level-ending signal, with subscriptions that last only from
 * OnEnable to OnDisable.
 */
#include "input/gestures/SwipeGestureView.h"

#include "engine/core/GameObject.h"
#include "framework/signals/LevelSignals.h"
#include "input/detail/NotInjected.h"

namespace Qorvex {

void SwipeGestureView::OnValidate() {
  // A view already assigned is kept; the lookup only fills an empty reference.
  if (!gestureView)
    gestureView = engine::Ref<engine::ui::View>(GetGameObject().GetComponent<engine::ui::View>());
}

void SwipeGestureView::OnEnable() {
  // Subscribing dereferences the bus, so an uninjected component has to leave here.
  if (!_signalBus) {
    detail::ReportNotInjected(*this, "SwipeGestureView", "the signal bus");
    return;
  }
  subscriptions_.Subscribe<LevelCompleteSignal, &SwipeGestureView::TurnOffGesture>(*_signalBus, this);
  subscriptions_.Subscribe<LevelFailSignal, &SwipeGestureView::TurnOffGesture>(*_signalBus, this);
}

void SwipeGestureView::OnDisable() { subscriptions_.Clear(); }

void SwipeGestureView::TurnOffGesture() {
  if (engine::ui::View* view = gestureView.Get()) view->InstantHide();
}

}  // namespace Qorvex
