/*
 * Hands the depth exponent to the material that ShaderImageEffect draws with.
 */
#include "look/effects/RenderDepth.h"

void RenderDepth::SetParameters(engine::render::Material& material) const {
  material.SetFloat("_DepthPower", depthPower);
}
