#pragma once
// engine::render::gl::shaders: the sources of the built-in programs (without #version; see Gl.h):
//   kMeshVertex + kMeshFragment     Standard (lit: ambient + one directional light with a soft
//                                   shadow map, emission), Toon (the light in bands between a shadow
//                                   colour and full light) and Unlit; an optional rim light;
//                                   instance colour × vertex colour × texture, fog (three modes)
//   kOutlineVertex + kOutlineFragment  the inverted hull of outlined styles
//   kShadowVertex + kShadowFragment depth from the light
//   kSkyVertex + kSkyFragment       solid, gradient and procedural skies behind everything
//   kQuadVertex + kQuadFragment     the batcher: colour × texture
//   kFullScreenVertex + kCopyFragment, and the prefix of effect fragment shaders
#include <string>

namespace engine::render::gl::shaders {

extern const std::string kMeshVertex;
extern const std::string kMeshFragment;
extern const std::string kOutlineVertex;
extern const std::string kOutlineFragment;
extern const std::string kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kFullScreenVertex;
extern const char* const kCopyFragment;
// Put before an effect's own source: the inputs every effect shader may read and its output.
extern const char* const kEffectPrefix;

}  // namespace engine::render::gl::shaders
