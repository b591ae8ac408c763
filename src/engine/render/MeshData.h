#pragma once
// engine::render::MeshData: a mesh as the renderer uploads it: vertices (position, normal, texture
// coordinate) and triangles as indices into them. Built on the CPU (generated primitives, glTF
// models), so headless code can measure and test it; only the drawing backend sends it to the GPU.
#include <cstdint>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Bounds.h"

namespace engine::render {

struct MeshVertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  Vector2 uv{0.0f};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  bool Empty() const { return indices.empty(); }
  // The axis-aligned box around the vertices (a zero box for an empty mesh).
  Bounds ComputeBounds() const;
};

}  // namespace engine::render
