#pragma once
// Qorvex::Runner::BonusReachedConfetti: celebrates the bonus. While enabled, PlayConfetti hears
// BonusReachedSignal. PlayConfetti(): plays `particle`, a Medium haptic impact, and `clip` at this
// object's position with volume 1 and a pitch drawn from [0.9, 1] with the world's Random. A
// missing particle system or clip skips its part.
// Injected (Construct): the signal bus, the SoundManager and the HapticsManager.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"

namespace Qorvex {
class HapticsManager;
namespace Sounds {
class SoundManager;
}
}  // namespace Qorvex

namespace Qorvex::Runner {

class BonusReachedConfetti : public engine::Behaviour {
 public:
  static constexpr float kPitchMin = 0.9f;
  static constexpr float kPitchMax = 1.0f;

  engine::Ref<engine::render::ParticleSystem> particle;
  engine::audio::AudioClipPtr clip;

  void Construct(engine::signals::SignalBus& signalBus, engine::Ref<Sounds::SoundManager> soundManager,
                 HapticsManager& hapticsManager);
  void PlayConfetti();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::signals::SignalBus* _signalBus = nullptr;
  engine::Ref<Sounds::SoundManager> _soundManager;
  HapticsManager* _hapticsManager = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;
};

}  // namespace Qorvex::Runner
