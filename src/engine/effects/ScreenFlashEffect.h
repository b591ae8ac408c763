#pragma once
// engine::effects::ScreenFlashEffect: the screen is covered with `color` (its alpha is the peak
// opacity), fading to clear over `duration` seconds.
#include "engine/math/Color.h"

namespace engine::effects {

struct ScreenFlashEffect {
  Color color{1.0f, 1.0f, 1.0f, 0.5f};
  float duration = 0.2f;
};

}  // namespace engine::effects
