#pragma once
// engine::render::MeshDraw: one mesh renderer's draw in a frame's draw list: its sort key, the
// mesh (an id of the MeshLibrary), the material it was made from (owned by the renderer or a shared
// asset; valid for the frame), its style (an index into DrawList::Styles(): how it is shaded), the
// texture (an id of the TextureLibrary, 0 = plain white; also in the style), its object-to-world
// matrix and its per-instance colours (the material's "_Color" and "_EmissionColor").
//
// Sort key, most significant first (the pass is always the top byte):
//   opaque       | pass:8 | shader:4 | style:28 | mesh:24 |
//   transparent  | pass:8 | inverted distance to the camera:32 | style:24 |   (far to near)
// Styles are numbered per frame in the order met, so equal keys are equal (mesh, style) pairs:
// neighbours after the sort are drawn as one instanced draw whatever their colours.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/RenderPass.h"

namespace engine::render {

class Material;

struct MeshDraw {
  std::uint64_t key = 0;
  int mesh = -1;
  const Material* material = nullptr;
  int style = 0;
  int texture = 0;
  Matrix4 model{1.0f};
  Color color = Color::White();
  Color emission = Color::Black();
  bool castShadows = true;
  bool receiveShadows = true;

  RenderPass Pass() const { return static_cast<RenderPass>(key >> 56); }
};

// A shadow caster: only its mesh and where it stands matter to the depth map.
struct ShadowDraw {
  int mesh = -1;
  Matrix4 model{1.0f};
};

namespace sortkey {
inline constexpr int kPassShift = 56;
inline constexpr int kShaderShift = 52;
inline constexpr int kStyleShift = 24;
inline constexpr std::uint64_t kStyleMask = (1ull << 28) - 1;
inline constexpr std::uint64_t kMeshMask = (1ull << 24) - 1;
static_assert(kShaderShift + 4 == kPassShift && kStyleShift + 28 == kShaderShift, "opaque fields overlap");

inline std::uint64_t Opaque(int shader, std::uint32_t style, int mesh) {
  return (static_cast<std::uint64_t>(RenderPass::Opaque) << kPassShift) |
         (static_cast<std::uint64_t>(shader & 0xf) << kShaderShift) | ((style & kStyleMask) << kStyleShift) |
         (static_cast<std::uint64_t>(mesh) & kMeshMask);
}

inline std::uint64_t Transparent(float distance, std::uint32_t style) {
  // Far first: larger distances give smaller keys. Distances are positive, so their float bits
  // order as the numbers do.
  std::uint32_t bits = 0;
  const float d = distance < 0.0f ? 0.0f : distance;
  static_assert(sizeof(bits) == sizeof(d));
  __builtin_memcpy(&bits, &d, sizeof(bits));
  return (static_cast<std::uint64_t>(RenderPass::Transparent) << kPassShift) |
         (static_cast<std::uint64_t>(~bits) << 24) | (style & 0xffffffu);
}
}  // namespace sortkey

}  // namespace engine::render
