#pragma once
// TestRenderImage: blends the frame toward its grey scale by `greyScaleAmount` (0: unchanged, 1: all
// grey). Its shader reads "_Luminosity"; the shared behaviour is ShaderImageEffect's.
#include "look/effects/ShaderImageEffect.h"

class TestRenderImage : public Farebolt::Look::ShaderImageEffect {
 public:
  float greyScaleAmount = 1.0f;

 protected:
  void SetParameters(engine::render::Material& material) const override;
};
