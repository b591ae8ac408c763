/*
 * Chooses its signals when enabled by ruling out the other single choice, so Both passes the two
 * tests and gets both subscriptions; a playConfettiEvent changed while enabled takes effect at the
 * next enable.
 */
#include "gameplay/end/ConfettiManager.h"

#include "framework/signals/LevelSignals.h"

namespace Farebolt::Managers {

void ConfettiManager::OnEnable() {
  if (!_signalBus) return;
  if (playConfettiEvent != PlayConfettiEvent::LevelWin)
    subscriptions_.Subscribe<Qorvex::CrossedWinSignal, &ConfettiManager::PlayConfetti>(*_signalBus, this);
  if (playConfettiEvent != PlayConfettiEvent::CrossedWin)
    subscriptions_.Subscribe<Qorvex::LevelCompleteSignal, &ConfettiManager::PlayConfetti>(*_signalBus, this);
}

void ConfettiManager::OnDisable() { subscriptions_.Clear(); }

void ConfettiManager::PlayConfetti() {
  if (auto* c = confetti.Get()) c->Play();
}

}  // namespace Farebolt::Managers
