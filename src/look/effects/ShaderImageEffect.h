#pragma once
// Farebolt::Look::ShaderImageEffect: what the three full-screen effects share. An effect runs the
// camera's frame through `curShader` with a few float parameters:
// - ScreenMat(): the material made from `curShader` on first use (the effect's own, never part of
//   the scene's content); SetParameters writes the parameters into it before every draw.
// - Start: without a shader, or with one the device cannot run (Shader::Supported false), the
//   component disables itself and the frame stays as it is.
// - OnRenderImage: without a shader the source is copied unchanged; otherwise the parameters are set
//   on ScreenMat and the source is drawn into the destination through it.
// - Disabling destroys the material; the next use makes a new one.
#include <memory>

#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Farebolt::Look {

class ShaderImageEffect : public engine::render::ImageEffect {
 public:
  std::shared_ptr<const engine::render::Shader> curShader;

  engine::render::Material& ScreenMat();
  // The material if one exists now (tests, the renderer's statistics).
  const engine::render::Material* ExistingScreenMat() const { return _screenMat.get(); }

  void OnRenderImage(const engine::render::RenderImage& source,
                     const engine::render::RenderImage& destination) override;

 protected:
  virtual void SetParameters(engine::render::Material& material) const = 0;

  void Start() override;
  void OnDisable() override;

 private:
  std::unique_ptr<engine::render::Material> _screenMat;
};

}  // namespace Farebolt::Look
