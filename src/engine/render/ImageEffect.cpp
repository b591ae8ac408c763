/*
 * Routes full-screen blits through one process-wide callback that SetBlitter replaces; while none
 * is installed, Blit returns without touching the destination.
 */
#include "engine/render/ImageEffect.h"

#include <utility>

namespace engine::render {
namespace {

// Function-local, so it is constructed on first use, even during static initialisation.
ImageEffect::Blitter& CurrentBlitter() {
  static ImageEffect::Blitter blitter;
  return blitter;
}

}  // namespace

void ImageEffect::Blit(const RenderImage& source, const RenderImage& destination, const Material* material,
                       const Shader* shader) {
  if (const ImageEffect::Blitter& blitter = CurrentBlitter()) blitter(source, destination, material, shader);
}

void ImageEffect::SetBlitter(Blitter blitter) { CurrentBlitter() = std::move(blitter); }

}  // namespace engine::render
