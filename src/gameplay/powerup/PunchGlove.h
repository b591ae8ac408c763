#pragma once
// Farebolt::Player::PunchGlove: the glove model the character collects and stacks. `trail` is the
// effect of a flying glove; ActivateMove() plays it (the glove holder plays it directly when it
// throws). A glove without a trail flies without one.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Farebolt::Player {

class PunchGlove : public engine::Behaviour {
 public:
  engine::Ref<engine::render::ParticleSystem> trail;

  void ActivateMove() {
    if (auto* t = trail.Get()) t->Play();
  }
};

}  // namespace Farebolt::Player
