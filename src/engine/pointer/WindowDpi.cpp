/*
 * Finds the window's display through SDL and returns its diagonal dpi, or nullopt without a
 * positive value.
 */
#include "engine/pointer/WindowDpi.h"

#include <SDL.h>

namespace engine {

std::optional<float> WindowDpi(SDL_Window* window) {
  float dpi = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) return dpi;
  return std::nullopt;
}

}  // namespace engine
