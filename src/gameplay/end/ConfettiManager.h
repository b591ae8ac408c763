#pragma once
// Farebolt::Managers::ConfettiManager: plays the win confetti on CrossedWinSignal, LevelCompleteSignal
// or both, by playConfettiEvent (subscribed while enabled). CrossedWinSignal is never fired by this
// game, so the default shows nothing.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"

namespace Farebolt::Managers {

class ConfettiManager : public engine::Behaviour {
 public:
  enum class PlayConfettiEvent : std::int32_t { CrossedWin = 0, LevelWin = 1, Both = 2 };

  engine::Ref<engine::render::ParticleSystem> confetti;
  PlayConfettiEvent playConfettiEvent = PlayConfettiEvent::CrossedWin;
  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable

  void PlayConfetti();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Farebolt::Managers
