#pragma once
// engine::DesktopWindow: the game's SDL2 window with an OpenGL 3.3 core context (through libepoxy),
// portrait 540 × 960 unless told, resizable, optionally fullscreen (desktop resolution), vsync on
// when the driver allows it. The context is current on the calling thread for the window's life.
// Throws std::runtime_error with SDL's reason when no window or context can be made (no display,
// no GL 3.3): the caller falls back to running headless.
#include <string>

#include "engine/math/Types.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  int width = kDefaultWidth;
  int height = kDefaultHeight;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // tests draw without showing a window
  std::string title = "Farebolt";
};

class DesktopWindow {
 public:
  explicit DesktopWindow(const WindowOptions& options);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* Handle() const { return window_; }
  void* Context() const { return context_; }
  Vector2Int WindowSize() const;  // SDL window coordinates
  Vector2Int PixelSize() const;   // the drawable, in pixels
  float Dpi() const;
  void Swap();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
