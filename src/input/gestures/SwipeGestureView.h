#pragma once
// Qorvex::SwipeGestureView: hides a swipe hint view when the level ends. While enabled,
// TurnOffGesture (an instant hide of gestureView) answers LevelCompleteSignal and LevelFailSignal.
// OnValidate() fills an empty gestureView with the View on the same object; content has no editor
// pass, so Awake does the same.
// Injected field: _signalBus. Not injected, it logs once and hides nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/ui/View.h"

namespace Qorvex {
void RegisterInputInjectors();

class SwipeGestureView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::View> gestureView;

  // An empty gestureView (never set, or destroyed) does nothing.
  void TurnOffGesture();
  void OnValidate();

 protected:
  void Awake() override { OnValidate(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterInputInjectors();
  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;
};

}  // namespace Qorvex
