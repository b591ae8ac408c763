// DesktopWindow in the browser: SDL's window is the page's <canvas id="canvas">, with an OpenGL ES
// 3.0 context (WebGL2). The page's style sizes the canvas in CSS pixels; SDL makes its drawing
// buffer devicePixelRatio times larger (SDL_WINDOW_ALLOW_HIGHDPI) and follows the page's resizes.
// Vsync is the browser's: frames come with the display's refresh, so no swap interval is set.
#include <SDL.h>
#include <emscripten.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/render/gl/Gl.h"

namespace engine {

DesktopWindow::DesktopWindow(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("no video: ") + SDL_GetError());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the outlines are masked by the stencil
  // A touch moves the game's pointer once, as a finger (SdlPointer reads the finger events).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // Keys stay with the page (reload, zoom) unless the canvas has the focus.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, options.width,
                       options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("no canvas: " + why);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("no WebGL2 context: " + why);
  }
  SDL_GL_MakeCurrent(window_, context_);
  const Vector2Int pixels = PixelSize();
  Log::Info("canvas {}x{}, {} on {}", pixels.x, pixels.y,
            reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

DesktopWindow::~DesktopWindow() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace engine
