#pragma once
// RenderBSC: a full-screen brightness, saturation and contrast adjustment on a camera's object
// (1, 1, 1 leave the frame as it is). Its shader reads "_Brightness", "_Saturation" and "_Contrast";
// the shared behaviour is ShaderImageEffect's.
#include "look/effects/ShaderImageEffect.h"

class RenderBSC : public Farebolt::Look::ShaderImageEffect {
 public:
  float brightness = 1.0f;
  float saturation = 1.0f;
  float contrast = 1.0f;

 protected:
  void SetParameters(engine::render::Material& material) const override;
};
