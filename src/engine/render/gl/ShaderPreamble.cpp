#include "engine/render/gl/Gl.h"

namespace engine::render::gl {

// The desktop's context is OpenGL 3.3 core (the browser build has its own, web/ShaderPreamble.cpp).
const char* ShaderPreamble() { return "#version 330 core\n"; }

}  // namespace engine::render::gl
