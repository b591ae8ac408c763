#pragma once
// engine::render::QuadBatch: the one batcher behind particles, world sprites, UI images and text.
// Triangles (three vertices each, no index buffer) are appended in drawing order; a command is
// cut only when the pass, the texture or the blend changes, so a run of quads sharing them is one
// draw call. Vertices are in the space of their pass: world units for particles and sprites,
// screen pixels (origin bottom left) for the UI.
// Storage is kept from frame to frame (Clear keeps capacity): a steady frame allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/RenderPass.h"

namespace engine::render {

enum class BlendMode : std::uint8_t { Alpha, Additive };

struct QuadVertex {
  Vector3 position{0.0f};
  Vector2 uv{0.0f};
  Color color;
};

struct QuadCommand {
  RenderPass pass = RenderPass::Ui;
  int texture = 0;
  BlendMode blend = BlendMode::Alpha;
  std::uint32_t first = 0;  // first vertex
  std::uint32_t count = 0;  // vertices
};

class QuadBatch {
 public:
  void Clear();
  // A quad from four corners in order around it (two triangles: 0 1 2, 0 2 3).
  void AddQuad(RenderPass pass, int texture, BlendMode blend, const QuadVertex (&corners)[4]);
  // A convex polygon as a fan around its first vertex.
  void AddFan(RenderPass pass, int texture, BlendMode blend, std::span<const QuadVertex> polygon);

  std::span<const QuadVertex> Vertices() const { return vertices_; }
  std::span<const QuadCommand> Commands() const { return commands_; }

 private:
  void Begin(RenderPass pass, int texture, BlendMode blend);

  std::vector<QuadVertex> vertices_;
  std::vector<QuadCommand> commands_;
};

}  // namespace engine::render
