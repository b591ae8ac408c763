#include "engine/render/gl/Gl.h"

namespace engine::render::gl {

// WebGL2 is OpenGL ES 3.0: GLSL ES 3.00, where a fragment shader has no default float precision and
// the shadow sampler none at all. High precision everywhere keeps the desktop's results (the depth
// and fog maths need it); every browser with WebGL2 has it in fragment shaders.
const char* ShaderPreamble() {
  return "#version 300 es\n"
         "precision highp float;\n"
         "precision highp int;\n"
         "precision highp sampler2D;\n"
         "precision highp sampler2DShadow;\n";
}

}  // namespace engine::render::gl
