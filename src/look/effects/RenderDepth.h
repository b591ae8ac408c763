#pragma once
// RenderDepth: shows the camera's depth as grey levels, raised to `depthPower`, over the whole
// screen. Its shader reads "_DepthPower"; the shared behaviour is ShaderImageEffect's.
#include "look/effects/ShaderImageEffect.h"

class RenderDepth : public Farebolt::Look::ShaderImageEffect {
 public:
  float depthPower = 1.0f;

 protected:
  void SetParameters(engine::render::Material& material) const override;
};
