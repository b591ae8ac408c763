#pragma once
// engine::render::TextureData: an image the renderer uploads: RGBA, 8 bits a channel, rows from the
// bottom of the picture up (as OpenGL reads them), `revision` grows when the pixels change. With
// `releaseAfterUpload` the backend frees the pixels once it holds them (nothing changes them later).
#include <cstdint>
#include <vector>

namespace engine::render {

struct TextureData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::uint64_t revision = 1;
  bool linearFilter = true;
  bool releaseAfterUpload = false;
};

}  // namespace engine::render
