/*
 * Plays a particle effect when the chosen win signal arrives, listening between OnEnable and
 * OnDisable.
 */
#include "gameplay/end/ConfettiManager.h"

#include "framework/signals/LevelSignals.h"

namespace Farebolt::Managers {

void ConfettiManager::OnEnable() {
  if (!_signalBus) return;
  // Each test excludes the opposite choice, so Both passes the two of them.
  if (playConfettiEvent != PlayConfettiEvent::LevelWin)
    _signalBus->Subscribe<Qorvex::CrossedWinSignal, &ConfettiManager::PlayConfetti>(this);
  if (playConfettiEvent != PlayConfettiEvent::CrossedWin)
    _signalBus->Subscribe<Qorvex::LevelCompleteSignal, &ConfettiManager::PlayConfetti>(this);
}

void ConfettiManager::OnDisable() {
  if (!_signalBus) return;
  // Both removals are tried whatever the setting, so changing playConfettiEvent while enabled
  // leaves no subscription behind.
  _signalBus->TryUnsubscribe<Qorvex::CrossedWinSignal, &ConfettiManager::PlayConfetti>(this);
  _signalBus->TryUnsubscribe<Qorvex::LevelCompleteSignal, &ConfettiManager::PlayConfetti>(this);
}

void ConfettiManager::PlayConfetti() {
  if (auto* c = confetti.Get()) c->Play();
}

}  // namespace Farebolt::Managers
