/*
 * Plays particles, a haptic impact and a sound when the bonus signal arrives. Construct has to run
 * before OnEnable, which subscribes only if the bus is already set; OnDisable drops the
 * subscription, and the next enabling makes it again.
 */
#include "runner/kit/BonusReachedConfetti.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "feedback/haptics/HapticsManager.h"
#include "feedback/sounds/SoundManager.h"
#include "framework/signals/RunnerSignals.h"

namespace Qorvex::Runner {

void BonusReachedConfetti::Construct(engine::signals::SignalBus& signalBus,
                                     engine::Ref<Sounds::SoundManager> soundManager,
                                     HapticsManager& hapticsManager) {
  _signalBus = &signalBus;
  _soundManager = soundManager;
  _hapticsManager = &hapticsManager;
}

void BonusReachedConfetti::OnEnable() {
  if (!_signalBus) {
    engine::Log::Error(
        "BonusReachedConfetti on '{}': not injected; install RunnerInstaller in the scene's container",
        Name());
    return;
  }
  subscriptions_.Subscribe<RunnerSignals::BonusReachedSignal, &BonusReachedConfetti::PlayConfetti>(
      *_signalBus, this);
}

void BonusReachedConfetti::OnDisable() { subscriptions_.Clear(); }

void BonusReachedConfetti::PlayConfetti() {
  if (auto* system = particle.Get()) system->Play();
  if (_hapticsManager) _hapticsManager->PlayHapticImpact(Tervalo::Native::HapticImpactType::Medium);
  // Drawn before the clip and sound manager are checked, so a missing one does not shift the
  // world's random sequence for whatever draws next.
  const float pitch = GetWorld().GetRandom().Range(kPitchMin, kPitchMax);
  if (auto* sounds = _soundManager.Get(); sounds && clip)
    sounds->Spawn(clip, GetTransform().Position(), 1.0f, pitch);
}

}  // namespace Qorvex::Runner
