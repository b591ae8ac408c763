#pragma once
// Qorvex::SwipeInput: forwards the swipes that the touch-gesture listeners on its object recognise
// as SwipeInputInstaller::SwipeGestureSignal, with the listener's direction.
//
// When created it collects the SwipeGestureListener components of its object; while enabled it
// hears each one's onGestureAction (a listener destroyed meanwhile is simply skipped).
// Injected fields: _signalBus, _gameSettings. Not injected, it logs once and forwards nothing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Listening.h"
#include "engine/core/Ref.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/EventList.h"
#include "engine/ui/SwipeGestureListener.h"
#include "framework/settings/GameSettings.h"

namespace Qorvex {
void RegisterInputInjectors();

class SwipeInput : public engine::Behaviour {
 public:
  void OnGestureAction(const engine::ui::TouchInfo& touchInfo);
  std::size_t ListenerCount() const { return _swipes.size(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterInputInjectors();
  struct Listened {
    engine::Ref<engine::ui::SwipeGestureListener> listener;
    engine::Listening listening;  // to its onGestureAction, while enabled
  };

  engine::signals::SignalBus* _signalBus = nullptr;
  const GameSettings* _gameSettings = nullptr;  // kept for schemes built on this one
  std::vector<Listened> _swipes;
  bool _inputEnabled = false;  // kept for schemes built on this one; forwarding does not read it
};

}  // namespace Qorvex
