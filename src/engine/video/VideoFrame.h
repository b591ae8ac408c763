#pragma once
// engine::video::VideoFrame: the picture a VideoPlayer shows, for the renderer to upload.
// RGBA, 8 bits a channel, rows from the top of the picture down, no padding between rows.
// `serial` grows each time the picture changes, so an uploader can skip unchanged frames.
#include <cstdint>
#include <vector>

namespace engine::video {

struct VideoFrame {
  std::vector<std::uint8_t> pixels;  // width × height × 4 bytes
  int width = 0;
  int height = 0;
  std::uint64_t serial = 0;

  bool Empty() const { return width == 0 || height == 0; }
};

}  // namespace engine::video
