#pragma once
// engine::WindowDpi(window): the density of the screen a window shows on, in dots per inch; nullopt
// where the platform does not tell. On the desktop it is SDL's dpi of the window's display. In the
// browser it is devicePixelRatio × 160: a CSS pixel is meant to be the phone's density-independent
// pixel, whose baseline is 160 dpi, so the game sees a phone's density as its own system reports it.
#include <optional>

struct SDL_Window;

namespace engine {

std::optional<float> WindowDpi(SDL_Window* window);

}  // namespace engine
