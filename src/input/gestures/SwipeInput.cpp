/*
 * Relays recognised touch gestures to the signal bus: Awake gathers the listeners, OnEnable
 * attaches a callback to each, and OnDisable detaches them while keeping the list for the next
 * enable.
 */
#include "input/gestures/SwipeInput.h"

#include "engine/core/GameObject.h"
#include "framework/installers/SwipeInputInstaller.h"
#include "input/detail/NotInjected.h"

namespace Qorvex {

// Nothing else fills _swipes, so a listener added to the object later is not heard.
void SwipeInput::Awake() {
  for (engine::ui::SwipeGestureListener* listener :
       GetGameObject().GetComponents<engine::ui::SwipeGestureListener>())
    _swipes.push_back({engine::Ref<engine::ui::SwipeGestureListener>(listener), {}});
}

void SwipeInput::OnEnable() {
  if (!_signalBus) {
    detail::ReportNotInjected(*this, "SwipeInput", "the signal bus");
    return;
  }
  for (Listened& s : _swipes)
    if (engine::ui::SwipeGestureListener* listener = s.listener.Get())
      s.listening.Listen(*listener, listener->onGestureAction,
                         [this](const engine::ui::TouchInfo& info) { OnGestureAction(info); });
}

void SwipeInput::OnDisable() {
  for (Listened& s : _swipes) s.listening.Reset();
}

void SwipeInput::OnGestureAction(const engine::ui::TouchInfo& touchInfo) {
  // This method is public and can be called directly, without OnEnable's check having passed.
  if (!_signalBus) return;
  // Both direction sets list the same nine values in the same order.
  _signalBus->Fire(SwipeInputInstaller::SwipeGestureSignal{
      .SwipeDirection = static_cast<SwipeDirection>(static_cast<int>(touchInfo.direction))});
}

}  // namespace Qorvex
