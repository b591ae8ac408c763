#pragma once
// engine::render::RenderImage: a frame being drawn, as a full-screen effect sees it: an opaque id
// of the drawing backend's target and its size in pixels. Effects never read pixels; they hand
// images to ImageEffect::Blit.
namespace engine::render {

struct RenderImage {
  int id = 0;
  int width = 0;
  int height = 0;
};

}  // namespace engine::render
