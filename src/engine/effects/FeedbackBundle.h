#pragma once
// engine::effects::FeedbackBundle: a settings asset listing the effects that one play of a
// FeedbackPlayer starts together. Authored in content/ as
//   {"type": "FeedbackBundle",
//    "cameraShakes": [{"amplitude": 0.3, "duration": 0.25, "frequency": 30}],
//    "flashes": [{"color": [1, 1, 1, 0.6], "duration": 0.15}],
//    "particleBursts": [{"particles": "templates/fx/PunchHit", "count": 24}],
//    "scalePunches": [{"amount": [0.2, 0.2, 0.2], "duration": 0.3, "vibrato": 10, "elasticity": 1}]}
// Every list may be left out or empty.
#include <vector>

#include "engine/effects/CameraShakeEffect.h"
#include "engine/effects/ParticleBurstEffect.h"
#include "engine/effects/ScalePunchEffect.h"
#include "engine/effects/ScreenFlashEffect.h"

namespace engine::effects {

struct FeedbackBundle {
  std::vector<CameraShakeEffect> cameraShakes;
  std::vector<ScreenFlashEffect> flashes;
  std::vector<ParticleBurstEffect> particleBursts;
  std::vector<ScalePunchEffect> scalePunches;
};

}  // namespace engine::effects
