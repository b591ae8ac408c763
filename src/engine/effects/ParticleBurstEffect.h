#pragma once
// engine::effects::ParticleBurstEffect: particles at the play position. With a template, a copy of
// it is made there (give its particle system a Destroy stop action so the copy cleans up after
// itself); without one, the player's own particle system is moved there. `count` > 0 emits that
// many at once; 0 plays the system as it is authored (its bursts and rate).
#include <memory>

namespace engine {
class Template;
}

namespace engine::effects {

struct ParticleBurstEffect {
  std::shared_ptr<const Template> particles;
  int count = 20;
};

}  // namespace engine::effects
