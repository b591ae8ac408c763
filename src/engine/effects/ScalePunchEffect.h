#pragma once
// engine::effects::ScalePunchEffect: the target's scale jumps by `amount` and springs back,
// `vibrato` swings over `duration` seconds, the swings back reaching `elasticity` of the swings out.
// It ends exactly on the scale it started from.
#include "engine/math/Types.h"

namespace engine::effects {

struct ScalePunchEffect {
  Vector3 amount{0.2f};
  float duration = 0.3f;
  int vibrato = 10;
  float elasticity = 1.0f;
};

}  // namespace engine::effects
