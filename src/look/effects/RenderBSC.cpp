/*
 * Hands the three colour factors to the material that ShaderImageEffect draws with.
 */
#include "look/effects/RenderBSC.h"

void RenderBSC::SetParameters(engine::render::Material& material) const {
  material.SetFloat("_Brightness", brightness);
  material.SetFloat("_Saturation", saturation);
  material.SetFloat("_Contrast", contrast);
}
