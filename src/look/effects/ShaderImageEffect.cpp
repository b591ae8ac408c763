/*
 * Draws the camera's frame through a material that is built on demand, filled by the subclass and
 * dropped on disable.
 */
#include "look/effects/ShaderImageEffect.h"

namespace Farebolt::Look {

engine::render::Material& ShaderImageEffect::ScreenMat() {
  if (!_screenMat) {
    _screenMat = std::make_unique<engine::render::Material>();
    // The name is taken only at creation, so a later change of curShader reaches the material once
    // OnDisable has reset it.
    if (curShader) _screenMat->shader = curShader->name;
  }
  return *_screenMat;
}

void ShaderImageEffect::Start() {
  if (!curShader || !curShader->Supported()) SetEnabled(false);
}

void ShaderImageEffect::OnDisable() { _screenMat.reset(); }

void ShaderImageEffect::OnRenderImage(const engine::render::RenderImage& source,
                                      const engine::render::RenderImage& destination) {
  if (!curShader) {
    Blit(source, destination);
    return;
  }
  engine::render::Material& material = ScreenMat();
  // Runs for every draw, so a field changed between frames shows in the next one.
  SetParameters(material);
  Blit(source, destination, &material, curShader.get());
}

}  // namespace Farebolt::Look
