#pragma once
// engine::render::gl::Screenshot: reads the current context's default framebuffer (what was just
// drawn, before the swap) and writes it as a PNG (stb_image_write), rows top down as image files
// have them. ReadScreen is separate so tests can look at pixels without a file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::render::gl {

struct ScreenPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top down

  // The pixel at (x, y) with y measured from the bottom, as screen positions are.
  const std::uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)) *
                 4];
  }
};

ScreenPixels ReadScreen(int width, int height);
// False (with `error`) when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const ScreenPixels& pixels, std::string& error);

}  // namespace engine::render::gl
