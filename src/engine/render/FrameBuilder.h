#pragma once
// engine::render::FrameBuilder: turns a world into the frame's DrawList, once a frame after the
// world's step (the poses, particles and UI of the frame are final). It reads, never writes:
//   the main camera (Camera::Main) and its enabled ImageEffects; no camera, no 3D draws
//   the first enabled Light on an active object
//   RenderSettings: fog, ambient light, the sky material (Sky/Solid, Sky/Gradient, Sky/Procedural;
//     none: the frame clears to the fog colour)
//   every enabled MeshRenderer with a MeshFilter (slot 0's drawn material), opaque or transparent,
//     culled by its mesh's bounds: drawn when its box meets the camera's frustum, and a shadow
//     caster when it casts shadows and its box meets the light's shadow box (ShadowBox)
//   every enabled ParticleSystem as camera-facing quads (alpha, or additive), SpriteRenderers as
//     unit quads in their object's x/y plane
//   every root Canvas by sorting order (ties: the order met), each tree in pre-order: Images
//     (colour, sprite, the filled kinds) and Texts, their alpha multiplied by their canvas groups;
//     a Text's font size scaled as its element is (the canvas and every element above it);
//     their images and the game's font share one page (UiAtlas), so a HUD is a draw call or two
//   Texts and Images outside every canvas (whose parent is no UI element), drawn in the world in
//     their object's plane (a gate's number), with the world's sprites
//   a playing VideoPlayer's picture, drawn over the whole screen
// It owns the mesh and texture libraries (meshes and images are made once, on first use) and the
// default font. Scratch buffers are kept, so a steady frame allocates nothing.
// Small runs (a few instances of a low-poly mesh, as a character's parts are) are merged per style
// into one world-space mesh built on the CPU (MergeSmallRuns), so a character of nine parts is one
// draw call, not nine.
// Options: `cull` (false: every renderer is drawn and casts, as before culling existed) and
// `mergeMaterials` (false: each material is a style of its own, so only draws of one material
// instance together, and no runs are merged); both exist to measure what they save.
#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/ContentRoot.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/UiAtlas.h"

namespace engine {
class Component;
class GameObject;
class World;
namespace ui {
class Canvas;
class Image;
class Text;
}  // namespace ui
namespace video {
class VideoPlayer;
}
}  // namespace engine

namespace engine::render {

class Material;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;

class FrameBuilder {
 public:
  static constexpr const char* kParticleTexture = "builtin:particle";
  static constexpr const char* kVideoTexture = "builtin:video";

  struct Options {
    bool cull = true;
    bool mergeMaterials = true;
  };

  // The shadow box: the light's orthographic box around the part of the camera's frustum nearer
  // than kShadowDistance (what the depth map must cover), reaching kShadowReach further towards the
  // light so that casters above the view (a roof, a sign) still shade it. Its width across the
  // light is rounded up to whole steps and its corner to whole texels of the map, so the texels
  // stay put while the camera glides (no shimmering edges).
  static constexpr float kShadowDistance = 45.0f;
  static constexpr float kShadowReach = 200.0f;
  static constexpr int kShadowMapTexels = 1024;
  static Matrix4 ShadowBox(const CameraView& camera, const Vector3& lightDirection);

  // Runs whose vertices (mesh × instances) are at most this many are merged with the other small
  // runs of their style into one draw (and small shadow runs into one); larger ones stay instanced.
  static constexpr std::size_t kMergeVertices = 2048;

  // World units to one layout unit of a UI element outside every canvas (100 to a unit: a label of
  // font size 48 is about half a unit tall).
  static constexpr float kWorldUiScale = 0.01f;

  explicit FrameBuilder(const ContentRoot* content = nullptr);
  ~FrameBuilder();

  void SetOptions(const Options& options) { options_ = options; }
  const Options& GetOptions() const { return options_; }

  // Fills `out` (cleared first) for a screen of width × height pixels.
  void Build(World& world, int width, int height, DrawList& out);

  MeshLibrary& Meshes() { return meshes_; }
  TextureLibrary& Textures() { return textures_; }
  UiAtlas& Atlas() { return atlas_; }
  // The game's font (FontLibrary::kDefaultFont), whose white block plain rectangles sample.
  const FontAtlas& Font();

 private:
  void ReadSettings(World& world, DrawList& out);
  void Visit(GameObject& object, DrawList& out);
  void AddMesh(const MeshRenderer& renderer, const MeshFilter& filter, DrawList& out);
  void AddParticles(const ParticleSystem& system, DrawList& out);
  void AddSprite(const SpriteRenderer& sprite, DrawList& out);
  void AddCanvas(ui::Canvas& canvas, DrawList& out);
  void AddUiTree(GameObject& object, float canvasScale, DrawList& out, float scale);
  void AddImage(const ui::Image& image, float alpha, float canvasScale, DrawList& out);
  void AddSliced(Vector2 lo, Vector2 hi, float border, float uvBorder, const UiAtlas::Region& region, Color c,
                 DrawList& out);
  void AddText(const ui::Text& text, float alpha, float scale, DrawList& out);
  void AddWorldGraphic(const Component& graphic, DrawList& out);
  void AddVideo(const video::VideoPlayer& player, DrawList& out);
  struct MaterialSlot {
    const Material* material;
    bool receiveShadows;
    int style;
    int texture;
    Color color;
    Color emission;
  };
  void MergeSmallRuns(DrawList& out);
  void AppendPlaced(const MeshData& mesh, const Matrix4& model, const Color& color, DrawList& out);
  const MaterialSlot& SlotOf(const Material& material, bool receiveShadows, DrawList& out);

  MeshLibrary meshes_;
  TextureLibrary textures_;
  FontLibrary fonts_;
  UiAtlas atlas_;
  int particleTexture_ = 0;
  int videoTexture_ = -1;
  std::uint64_t videoSerial_ = 0;

  Options options_;
  Frustum view_, shadow_;
  // Per-frame scratch, capacity kept.
  std::vector<MaterialSlot> materials_;
  std::vector<std::pair<const MeshRenderer*, const MeshFilter*>> pending_;
  std::vector<std::uint32_t> candidates_;
  std::vector<ui::Canvas*> canvases_;
  std::vector<GlyphQuad> glyphs_;
  std::vector<QuadVertex> polygon_;
  bool lightFound_ = false;
  const video::VideoPlayer* video_ = nullptr;
};

}  // namespace engine::render
