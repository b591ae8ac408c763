/*
 * Keeps the GLSL text of the built-in programs as global constants, which GlRenderer hands to
 * GlProgram for compiling. The mesh, outline and shadow sources are assembled by Glsl() from their
 * own text and shared snippets for the instance matrix, normals and fog; the others are single
 * literals. Attribute locations must match the vertex arrays that GlRenderer sets up, and uniform
 * names must match its Set() calls, since an unknown name is skipped silently. The assembled
 * strings are built during static initialisation, so another file's static initialiser must not
 * read them.
 */
#include "engine/render/gl/BuiltinShaders.h"

#include <initializer_list>
#include <string_view>

namespace engine::render::gl::shaders {
namespace {

// GLSL shared by several programs, pasted into their sources where they stand (one definition each,
// so the programs cannot drift apart).
std::string Glsl(std::initializer_list<std::string_view> parts) {
  // Parts are joined with nothing between them, and GLSL needs a name declared before its use.
  // That is why v_world is declared in the part ahead of kFog, and ModelMatrix() and
  // NormalMatrix() stand ahead of main().
  std::string source;
  for (std::string_view part : parts) source += part;
  return source;
}

// The instance's model matrix, in four attribute columns.
const char* const kInstanceModel = R"(layout(location = 5) in vec4 a_model0;
layout(location = 6) in vec4 a_model1;
layout(location = 7) in vec4 a_model2;
layout(location = 8) in vec4 a_model3;
mat4 ModelMatrix() { return mat4(a_model0, a_model1, a_model2, a_model3); }
)";
// Worked through for a mesh stretched by 2 along x: the cofactor columns are (1,0,0), (0,2,0) and
// (0,0,2), so the normal (1,1,0) becomes (1,2,0), still perpendicular to the stretched surface.
// The model matrix itself would give (2,1,0), which leans the wrong way.
const char* const kNormalMatrix =
    R"(// The inverse transpose up to scale (normals are normalised after): the cofactor matrix, three
// cross products where inverse() costs a software rasteriser dearly per vertex; a mirroring
// matrix (negative determinant) flips it back outwards.
mat3 NormalMatrix(mat3 m) {
  mat3 c = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  return dot(m[0], c[0]) < 0.0 ? -c : c;
}
)";
// Distance fog in three modes (1 linear, 2 exponential, 3 exponential squared) over v_world, and
// its uniforms.
const char* const kFog = R"(uniform int u_fogMode;
uniform vec4 u_fogColor;
uniform vec3 u_fogParams;
uniform vec3 u_cameraPos;
vec3 Fogged(vec3 c) {
  if (u_fogMode > 0) {
    float d = length(v_world - u_cameraPos);
    float f;
    if (u_fogMode == 1) f = (u_fogParams.z - d) / max(u_fogParams.z - u_fogParams.y, 1e-4);
    else if (u_fogMode == 2) f = exp(-u_fogParams.x * d);
    else { float k = u_fogParams.x * d; f = exp(-k * k); }
    c = mix(u_fogColor.rgb, c, clamp(f, 0.0, 1.0));
  }
  return c;
}
)";

}  // namespace

// Location 4 is skipped because the shared vertex layout keeps the outline normal there. v_normal
// leaves here at any length: interpolation would shorten it anyway, so the fragment shader
// normalises it.
const std::string kMeshVertex = Glsl({R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
)",
                                      kInstanceModel, R"(layout(location = 9) in vec4 a_instanceColor;
layout(location = 10) in vec4 a_instanceEmission;
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_lightPos;
out vec4 v_color;
out vec3 v_emission;
)",
                                      kNormalMatrix, R"(void main() {
  mat4 model = ModelMatrix();
  vec4 world = model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = NormalMatrix(mat3(model)) * a_normal;
  v_uv = a_uv;
  v_color = a_instanceColor * a_color;
  v_emission = a_instanceEmission.rgb;
  v_lightPos = u_lightViewProj * world;
  gl_Position = u_viewProj * world;
}
)"});

// A surface turned from the light has ndl 0 and so no direct light, which lets it skip the shadow
// taps. Points outside the shadow map count as lit. Toon light is rounded to the nearest step:
// with u_bands 2, light 0.4 gives x = 0.8 and ends at 0.5, while 0.2 gives x = 0.4 and ends at 0.
// Emission is added after the lighting, so shadows do not dim it, but before the fog, which hides
// it with distance.
const std::string kMeshFragment = Glsl({R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_lightPos;
in vec4 v_color;
in vec3 v_emission;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_tex;
uniform highp sampler2DShadow u_shadowMap;
uniform int u_shading;  // 0 Standard, 1 Unlit, 2 Toon
uniform int u_useShadows;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform float u_shadowStrength;
uniform float u_bands;
uniform vec3 u_shadowColor;
uniform vec4 u_rimColor;
uniform float u_rimPower;
)",
                                        kFog, R"(
// The share of the light that reaches the surface: 3 × 3 taps 1.5 texels apart, each one compared
// with bilinear filtering (four texels), so the penumbra is soft over about five texels.
float LitFraction(float ndl) {
  // Depth is linear over the light's 400-unit box: the bias grows as the surface turns from the light.
  float bias = max(0.002 * (1.0 - ndl), 0.0004);
  vec3 p = v_lightPos.xyz / v_lightPos.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  vec2 texel = 1.5 / vec2(textureSize(u_shadowMap, 0));
  float lit = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      lit += textureLod(u_shadowMap, vec3(p.xy + vec2(float(x), float(y)) * texel, p.z - bias), 0.0);
  return lit / 9.0;
}

// t in 0..1 cut into u_bands steps with edges about a pixel wide.
float Banded(float t) {
  float x = t * u_bands;
  float w = max(fwidth(x) * 0.75, 1e-4);
  float k = floor(x);
  return min((k + smoothstep(0.5 - w, 0.5 + w, x - k)) / u_bands, 1.0);
}

void main() {
  vec4 base = v_color * texture(u_tex, v_uv);
  vec3 c = base.rgb;
  if (u_shading != 1) {
    vec3 n = normalize(v_normal);
    float ndl = max(dot(n, -u_lightDir), 0.0);
    float lit = (u_useShadows == 1 && ndl > 0.0) ? LitFraction(ndl) : 1.0;
    float light = ndl * mix(1.0 - u_shadowStrength, 1.0, lit);
    if (u_shading == 2) {
      if (u_bands > 0.0) light = Banded(light);
      c = base.rgb * mix(u_shadowColor, u_ambient + u_lightColor, light);
    } else {
      c = base.rgb * (u_ambient + u_lightColor * light);
    }
    if (u_rimColor.a > 0.0) {
      float facing = 1.0 - max(dot(n, normalize(u_cameraPos - v_world)), 0.0);
      float rim = pow(facing, u_rimPower);
      if (u_shading == 2) rim = smoothstep(0.15, 0.25, rim);  // a crisp band, as the light's
      c += u_rimColor.rgb * rim;
    }
  }
  c += v_emission;
  c = Fogged(c);
  o_color = vec4(c, base.a);
}
)"});

// The inverted hull: the mesh pushed out along its outline normals by u_outline world units, and
// only its far side kept (by the normal, not the winding, which models do not promise), so it shows
// as a ring around the silhouette.
const std::string kOutlineVertex = Glsl({R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec3 a_outlineNormal;
)",
                                         kInstanceModel, R"(uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
uniform float u_outline;
out vec3 v_world;
out float v_facing;
)",
                                         kNormalMatrix, R"(void main() {
  mat4 model = ModelMatrix();
  vec3 n = normalize(NormalMatrix(mat3(model)) * a_outlineNormal);
  vec3 world = (model * vec4(a_position, 1.0)).xyz + n * u_outline;
  v_world = world;
  v_facing = dot(n, normalize(u_cameraPos - world));
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)"});

// v_facing is interpolated, so the cut between near and far side can run through the middle of a
// triangle. Alpha is written as 1 whatever the outline colour holds, which keeps the ring solid
// even when blending is on.
const std::string kOutlineFragment = Glsl({R"(
in vec3 v_world;
in float v_facing;
layout(location = 0) out vec4 o_color;
uniform vec4 u_outlineColor;
)",
                                           kFog, R"(void main() {
  if (v_facing > 0.0) discard;
  vec3 c = u_outlineColor.rgb;
  c = Fogged(c);
  o_color = vec4(c, 1.0);
}
)"});

// The matrix has to be the one the mesh shader gets as u_lightViewProj, otherwise the stored
// depths and the compared ones would lie in different spaces.
const std::string kShadowVertex = Glsl({R"(
layout(location = 0) in vec3 a_position;
)",
                                        kInstanceModel, R"(uniform mat4 u_lightViewProj;
void main() {
  gl_Position = u_lightViewProj * ModelMatrix() * vec4(a_position, 1.0);
}
)"});

// The shadow framebuffer has no colour attachment, so this output goes nowhere; the depth is
// written by the rasteriser.
const char* const kShadowFragment = R"(
layout(location = 0) out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";

// One triangle made from the vertex number alone: 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3),
// which covers the whole screen. Depth is exactly 1, the cleared value, so the sky passes a
// less-or-equal test only where nothing nearer was drawn.
const char* const kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is unprojected on the near and the far plane, and the difference is its view
// direction. Kinds other than 2 and 3 show the top colour alone. In kind 3 the ground reaches its
// full colour at dir.y = -1/6. The sun's edges are cosines, which shrink as the angle grows, so
// the wider angle has to come first in smoothstep.
const char* const kSkyFragment = R"(
in vec2 v_ndc;
layout(location = 0) out vec4 o_color;
uniform mat4 u_invViewProj;
uniform int u_kind;
uniform vec4 u_top;
uniform vec4 u_horizon;
uniform vec4 u_bottom;
uniform vec3 u_sunDir;
uniform float u_sunSize;
void main() {
  vec4 far = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
  vec4 near = u_invViewProj * vec4(v_ndc, -1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
  vec3 c = u_top.rgb;
  if (u_kind == 2) {
    c = dir.y >= 0.0 ? mix(u_horizon.rgb, u_top.rgb, sqrt(dir.y)) : mix(u_horizon.rgb, u_bottom.rgb, sqrt(-dir.y));
  } else if (u_kind == 3) {
    c = dir.y >= 0.0 ? mix(u_horizon.rgb, u_top.rgb, pow(dir.y, 0.4))
                     : mix(u_horizon.rgb * 0.8, u_bottom.rgb, clamp(-dir.y * 6.0, 0.0, 1.0));
    float r = u_sunSize * 1.5;
    float s = dot(dir, u_sunDir);
    c = mix(c, vec3(1.0, 0.97, 0.88), smoothstep(cos(r * 1.3), cos(r), s));
  }
  o_color = vec4(c, 1.0);
}
)";

// Positions are in whatever space u_matrix expects: the world for particles, pixels for the UI.
const char* const kQuadVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

const char* const kQuadFragment = R"(
in vec2 v_uv;
in vec4 v_color;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_tex;
void main() { o_color = v_color * texture(u_tex, v_uv); }
)";

// The same oversized triangle as the sky's, with v_uv running from 0 to 2 so that the visible part
// spans exactly 0 to 1.
const char* const kFullScreenVertex = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The input is called _MainTex as in effect shaders, so one Set() serves both. With u_flipY at 1,
// v = 0.25 reads from 0.75.
const char* const kCopyFragment = R"(
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
uniform sampler2D _MainTex;
uniform int u_flipY;
void main() { o_color = texture(_MainTex, u_flipY == 1 ? vec2(v_uv.x, 1.0 - v_uv.y) : v_uv); }
)";

// v_uv has to match the output of kFullScreenVertex, with which effects are linked. An effect's
// source follows this text and supplies main() without declaring these names again.
const char* const kEffectPrefix = R"(
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
)";

}  // namespace engine::render::gl::shaders
