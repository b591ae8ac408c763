#pragma once
// engine::render::Light: the scene's directional light (the sun through the station roof). It
// shines along its object's forward (+z) axis. The renderer uses the first enabled light on an
// active object; `shadows` turns its shadow map on, `shadowStrength` is how dark shadows fall
// (0 none, 1 black).
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine::render {

class Light final : public Component {
 public:
  Color color = Color::White();
  float intensity = 1.0f;
  bool shadows = true;
  float shadowStrength = 0.6f;
};

}  // namespace engine::render
