// What DesktopWindow asks of SDL once the window and its context exist: the same on the desktop and
// in the browser, so both builds compile this file (each has its own DesktopWindow.cpp for making
// and ending the window).
#include <SDL.h>

#include "engine/platform/DesktopWindow.h"
#include "engine/pointer/WindowDpi.h"

namespace engine {

Vector2Int DesktopWindow::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

Vector2Int DesktopWindow::PixelSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

// In the browser, CSS pixels are 1/96 inch and devicePixelRatio says how many drawing pixels make
// one (WindowDpi reads it there).
float DesktopWindow::Dpi() const { return WindowDpi(window_).value_or(96.0f); }

void DesktopWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
