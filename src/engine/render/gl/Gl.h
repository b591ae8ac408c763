#pragma once
// The one header through which the renderer reaches OpenGL. On the desktop that is libepoxy
// (OpenGL 3.3 core); a browser build swaps this include for the GLES 3 headers. Code below it
// keeps to what GL 3.3 core and GLES 3.0 share, and shader sources carry no #version line:
// ShaderPreamble() is put in front of every one.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::render::gl {

// "#version 330 core" on the desktop, "#version 300 es" with precision qualifiers for GLES.
const char* ShaderPreamble();

}  // namespace engine::render::gl
