#pragma once
// engine::render::ImageEffect: a full-screen effect on a camera's object. After the camera's view
// is drawn, the renderer calls OnRenderImage of each enabled effect on the camera's object, in
// component order, each reading the previous one's result (a post-process chain); the last result
// goes to the screen. An effect must write `destination`, usually with Blit: drawing `source`
// through `material` (null: copied unchanged). A material's shader that the device cannot run
// (Shader::Supported false) copies unchanged too.
// Headless runs have no images; they call nothing, so effects are tested by their state.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/RenderImage.h"
#include "engine/render/Shader.h"

namespace engine::render {

class ImageEffect : public Behaviour {
 public:
  virtual void OnRenderImage(const RenderImage& source, const RenderImage& destination) = 0;

  // Draws `source` into `destination` through `material` (its shader's source and properties).
  // The drawing backend installs the implementation; without one (headless) it does nothing.
  using Blitter = std::function<void(const RenderImage&, const RenderImage&, const Material*, const Shader*)>;
  static void Blit(const RenderImage& source, const RenderImage& destination,
                   const Material* material = nullptr, const Shader* shader = nullptr);
  static void SetBlitter(Blitter blitter);
};

}  // namespace engine::render
