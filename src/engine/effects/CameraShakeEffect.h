#pragma once
// engine::effects::CameraShakeEffect: the main camera trembles along its own right and up axes by
// up to `amplitude` units, `frequency` swings a second, fading to rest over `duration` seconds.
namespace engine::effects {

struct CameraShakeEffect {
  float amplitude = 0.2f;
  float duration = 0.3f;
  float frequency = 25.0f;
};

}  // namespace engine::effects
