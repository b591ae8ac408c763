#pragma once
// engine::feedback::FeedbackBundle: a settings asset listing the effects that one play of a
// FeedbackPlayer starts together. Authored in content/ as
//   {"type": "FeedbackBundle",
//    "cameraShakes": [{"amplitude": 0.3, "duration": 0.25, "frequency": 30}],
//    "flashes": [{"color": [1, 1, 1, 0.6], "duration": 0.15}],
//    "particleBursts": [{"particles": "templates/fx/PunchHit", "count": 24}],
//    "scalePunches": [{"amount": [0.2, 0.2, 0.2], "duration": 0.3, "vibrato": 10, "elasticity": 1}]}
// Every list may be left out or empty.
#include <vector>

#include "engine/feedback/CameraShakeEffect.h"
#include "engine/feedback/ParticleBurstEffect.h"
#include "engine/feedback/ScalePunchEffect.h"
#include "engine/feedback/ScreenFlashEffect.h"

namespace engine::feedback {

struct FeedbackBundle {
  std::vector<CameraShakeEffect> cameraShakes;
  std::vector<ScreenFlashEffect> flashes;
  std::vector<ParticleBurstEffect> particleBursts;
  std::vector<ScalePunchEffect> scalePunches;
};

}  // namespace engine::feedback
