/*
 * ReadScreen turns OpenGL's bottom-up pixels into opaque, top-down RGBA rows, the layout WritePng
 * passes to the encoder as is.
 */
#include "engine/render/gl/Screenshot.h"

#include <stb/stb_image_write.h>

#include <cstring>

#include "engine/render/gl/Gl.h"

namespace engine::render::gl {

ScreenPixels ReadScreen(int width, int height) {
  ScreenPixels out;
  out.width = width;
  out.height = height;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
  // The read binding stays at 0 and the pack alignment at 1 after the call.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Rows must be tight: an alignment of 8 would pad a 3-pixel row from 12 to 16 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  out.rgba.resize(bottomUp.size());
  // With height 3, row 0 comes from row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(&out.rgba[static_cast<std::size_t>(y) * row],
                &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
  // The window's alpha is not part of the picture.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return out;
}

bool WritePng(const std::filesystem::path& file, const ScreenPixels& pixels, std::string& error) {
  if (pixels.width <= 0 || pixels.height <= 0) {
    error = "nothing was drawn";
    return false;
  }
  // A failure stays in ec and surfaces as the failed write below.
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  if (!stbi_write_png(file.string().c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                      pixels.width * 4)) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace engine::render::gl
