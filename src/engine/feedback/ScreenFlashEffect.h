#pragma once
// engine::feedback::ScreenFlashEffect: the screen is covered with `color` (its alpha is the peak
// opacity), fading to clear over `duration` seconds.
#include "engine/math/Color.h"

namespace engine::feedback {

struct ScreenFlashEffect {
  Color color{1.0f, 1.0f, 1.0f, 0.5f};
  float duration = 0.2f;
};

}  // namespace engine::feedback
