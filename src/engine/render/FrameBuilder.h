#pragma once
// engine::render::FrameBuilder: turns a world into the frame's DrawList, once a frame after the
// world's step (the poses, particles and UI of the frame are final). It reads, never writes:
//   the main camera (Camera::Main) and its enabled ImageEffects; no camera, no 3D draws
//   the first enabled Light on an active object
//   RenderSettings: fog, ambient light, the sky material (Sky/Solid, Sky/Gradient, Sky/Procedural;
//     none: the frame clears to the fog colour)
//   every enabled MeshRenderer with a MeshFilter (slot 0's drawn material), opaque or transparent
//   every enabled ParticleSystem as camera-facing quads (alpha, or additive), SpriteRenderers as
//     unit quads in their object's x/y plane
//   every root Canvas by sorting order (ties: the order met), each tree in pre-order: Images
//     (colour, sprite, the filled kinds) and Texts, their alpha multiplied by their canvas groups
//   a playing VideoPlayer's picture, drawn over the whole screen
// It owns the mesh and texture libraries (meshes and images are made once, on first use) and the
// default font. Scratch buffers are kept, so a steady frame allocates nothing.
#include <memory>
#include <vector>

#include "engine/assets/ContentRoot.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/TextureLibrary.h"

namespace engine {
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

  explicit FrameBuilder(const ContentRoot* content = nullptr);
  ~FrameBuilder();

  // Fills `out` (cleared first) for a screen of width × height pixels.
  void Build(World& world, int width, int height, DrawList& out);

  MeshLibrary& Meshes() { return meshes_; }
  TextureLibrary& Textures() { return textures_; }
  // The game's font (FontLibrary::kDefaultFont), whose white block plain rectangles sample.
  const FontAtlas& Font();

 private:
  void ReadSettings(World& world, DrawList& out);
  void Visit(GameObject& object, DrawList& out);
  void AddMesh(const MeshRenderer& renderer, const MeshFilter& filter, DrawList& out);
  void AddParticles(const ParticleSystem& system, DrawList& out);
  void AddSprite(const SpriteRenderer& sprite, DrawList& out);
  void AddCanvas(ui::Canvas& canvas, DrawList& out);
  void AddUiTree(GameObject& object, float canvasScale, DrawList& out);
  void AddImage(const ui::Image& image, float alpha, DrawList& out);
  void AddText(const ui::Text& text, float alpha, float canvasScale, DrawList& out);
  void AddVideo(const video::VideoPlayer& player, DrawList& out);
  std::uint32_t MaterialNumber(const Material* material);

  MeshLibrary meshes_;
  TextureLibrary textures_;
  FontLibrary fonts_;
  int fontTexture_ = -1;  // the default font's
  int particleTexture_ = 0;
  int videoTexture_ = -1;
  std::uint64_t videoSerial_ = 0;

  // Per-frame scratch, capacity kept.
  std::vector<const Material*> materials_;
  std::vector<ui::Canvas*> canvases_;
  std::vector<GlyphQuad> glyphs_;
  std::vector<QuadVertex> polygon_;
  bool lightFound_ = false;
  const video::VideoPlayer* video_ = nullptr;
};

}  // namespace engine::render
