/*
 * Writes greyScaleAmount before each draw under the shader's different name for it.
 */
#include "look/effects/TestRenderImage.h"

void TestRenderImage::SetParameters(engine::render::Material& material) const {
  material.SetFloat("_Luminosity", greyScaleAmount);
}
