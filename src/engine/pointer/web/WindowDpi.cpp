// The browser's density: the page's devicePixelRatio (the same for every canvas of the page).
#include "engine/pointer/WindowDpi.h"

#include <emscripten/html5.h>

namespace engine {

namespace {
constexpr float kCssPixelDpi = 160.0f;
}

std::optional<float> WindowDpi(SDL_Window*) {
  const double ratio = emscripten_get_device_pixel_ratio();
  if (!(ratio > 0.0)) return std::nullopt;
  return static_cast<float>(ratio) * kCssPixelDpi;
}

}  // namespace engine
