#pragma once
// engine::render::MeshData: a mesh as the renderer uploads it: vertices (position, normal, texture
// coordinate, colour, and the normal the outline hull is pushed along) and triangles as indices
// into them. The vertex colour multiplies the material's colour (white: the material alone); models
// bake their materials' base colours into it, so a model of many flat-coloured parts is one mesh.
// `outlineNormal` is the average of the normals that meet at the vertex's position: pushing a
// flat-shaded mesh's corners along their own face normals would tear the hull open at the edges. Built on the
// CPU (generated primitives, glTF models), so headless code can measure and test it; only the drawing backend
// sends it to the GPU.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Bounds.h"

namespace engine::render {

struct MeshVertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  Vector2 uv{0.0f};
  Color color = Color::White();
  Vector3 outlineNormal{0.0f, 1.0f, 0.0f};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  bool Empty() const { return indices.empty(); }
  // The axis-aligned box around the vertices (a zero box for an empty mesh).
  Bounds ComputeBounds() const;
  // Sets every vertex's outlineNormal from the normals of the vertices at the same position.
  void ComputeOutlineNormals();
};

}  // namespace engine::render
