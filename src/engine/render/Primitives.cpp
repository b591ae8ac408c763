/*
 * Generates the built-in shapes as vertex and index lists and derives two things from finished
 * vertices: bounds and outline normals. MakePrimitiveMesh picks a builder, and the builders
 * compose a shape from quads, lathes and discs appended to one MeshData. Each append helper first
 * takes the current vertex count as its index base, so parts can follow one another in the same
 * mesh without touching earlier ones. The outline normals are a separate pass that the builders do
 * not run.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::render {

// Returns the middle and the full extent, not the two corners: a unit cube from -0.5 to 0.5 gives
// (0,0,0) and (1,1,1). Starting from the first vertex, not from zero, keeps the origin out of the
// box of a mesh that lies away from it. No vertices give a default Bounds.
Bounds MeshData::ComputeBounds() const {
  if (vertices.empty()) return {};
  Vector3 lo = vertices.front().position;
  Vector3 hi = lo;
  for (const MeshVertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return {(lo + hi) * 0.5f, hi - lo};
}

// Gives the vertices at one position a shared normal, so that a hull pushed out along it stays
// closed where the shading normals split. At a cube's corner (1,0,0), (0,1,0) and (0,0,1) sum to
// (1,1,1), and each vertex there gets about 0.577 on each axis.
void MeshData::ComputeOutlineNormals() {
  // Vertices sorted by position, so the ones that share a corner are neighbours; a sort of indices
  // keeps the vertex order (and so the triangles) as they are.
  std::vector<std::uint32_t> order(vertices.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  auto less = [this](std::uint32_t a, std::uint32_t b) {
    const Vector3& p = vertices[a].position;
    const Vector3& q = vertices[b].position;
    // Compares x, then y, then z exactly, as the equality test below does, so the vertices of a
    // group are adjacent.
    return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : p.z < q.z;
  };
  std::sort(order.begin(), order.end(), less);
  for (std::size_t first = 0; first < order.size();) {
    std::size_t last = first + 1;
    while (last < order.size() && vertices[order[last]].position == vertices[order[first]].position) ++last;
    Vector3 sum(0.0f);
    for (std::size_t i = first; i < last; ++i) {
      // Equal normals (a smooth mesh's seam) count once, so a seam does not lean the average.
      const Vector3& n = vertices[order[i]].normal;
      bool seen = false;
      // The dot product is a cosine only for unit normals; 0.999 treats directions within about
      // 2.6 degrees as equal.
      for (std::size_t j = first; j < i && !seen; ++j) seen = glm::dot(vertices[order[j]].normal, n) > 0.999f;
      if (!seen) sum += n;
    }
    const float length = glm::length(sum);
    // Opposite normals, as on the two sides of a thin sheet, cancel to nearly zero; the group then
    // takes its first vertex's normal instead of dividing by that length.
    const Vector3 n = length > 1e-5f ? sum / length : vertices[order[first]].normal;
    for (std::size_t i = first; i < last; ++i) vertices[order[i]].outlineNormal = n;
    first = last;
  }
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// One flat quad: corner + u and v edges, with its normal.
void AddQuad(MeshData& mesh, Vector3 corner, Vector3 u, Vector3 v, Vector3 normal) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({corner, normal, {0, 0}});
  mesh.vertices.push_back({corner + u, normal, {1, 0}});
  mesh.vertices.push_back({corner + u + v, normal, {1, 1}});
  mesh.vertices.push_back({corner + v, normal, {0, 1}});
  // The two triangles share the diagonal from corner 0 to corner 2; base must be read before the
  // pushes above.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

// Each face has its own four vertices, 24 in all, so the three faces at a corner keep their flat
// normals.
MeshData Box(Vector3 size) {
  MeshData mesh;
  const Vector3 h = size * 0.5f;
  AddQuad(mesh, {-h.x, -h.y, h.z}, {2 * h.x, 0, 0}, {0, 2 * h.y, 0}, {0, 0, 1});
  AddQuad(mesh, {h.x, -h.y, -h.z}, {-2 * h.x, 0, 0}, {0, 2 * h.y, 0}, {0, 0, -1});
  AddQuad(mesh, {h.x, -h.y, h.z}, {0, 0, -2 * h.z}, {0, 2 * h.y, 0}, {1, 0, 0});
  AddQuad(mesh, {-h.x, -h.y, -h.z}, {0, 0, 2 * h.z}, {0, 2 * h.y, 0}, {-1, 0, 0});
  AddQuad(mesh, {-h.x, h.y, -h.z}, {0, 0, 2 * h.z}, {2 * h.x, 0, 0}, {0, 1, 0});
  AddQuad(mesh, {-h.x, -h.y, -h.z}, {2 * h.x, 0, 0}, {0, 0, 2 * h.z}, {0, -1, 0});
  return mesh;
}

// A surface of revolution about y: `profile(t)` gives (radius, height, normal's y share) for t in
// 0..1 from bottom to top; rings × segments quads.
template <class Profile>
void AddLathe(MeshData& mesh, int rings, int segments, Profile profile) {
  // Both rings and segments must be at least 1, since both are divisors below.
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rings);
    const auto [radius, y, ny] = profile(t);
    // The outward share that completes a unit normal: ny 0.6 gives 0.8. The max keeps a rounding
    // overshoot of ny * ny past 1 from reaching the square root.
    const float nr = std::sqrt(std::max(0.0f, 1.0f - ny * ny));
    // Runs to segments inclusive: the last column repeats the first one's place with u = 1, so the
    // texture does not run backwards across the closing quad.
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vector3 dir{std::cos(a), 0.0f, std::sin(a)};
      mesh.vertices.push_back({dir * radius + Vector3(0, y, 0),
                               glm::normalize(dir * nr + Vector3(0, ny, 0)),
                               {static_cast<float>(s) / static_cast<float>(segments), t}});
    }
  }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // With 24 segments the stride is 25, so r = 1, s = 2 starts at base + 27 and its quad uses
      // 27, 28, 53 and 52.
      const std::uint32_t i = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
      for (std::uint32_t k : {i, i + 1, i + stride + 1, i, i + stride + 1, i + stride})
        mesh.indices.push_back(k);
    }
}

// A fan around a centre vertex. The rim follows directly at centre + 1, with its first point
// repeated at the end, so the last triangle needs no wrap-around. `ny` is 1 or -1 for a lid facing
// up or down.
void AddDisc(MeshData& mesh, float y, float radius, float ny, int segments) {
  const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    mesh.vertices.push_back({{std::cos(a) * radius, y, std::sin(a) * radius},
                             {0, ny, 0},
                             {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
  }
  for (int s = 0; s < segments; ++s)
    for (std::uint32_t k :
         {centre, centre + 1 + static_cast<std::uint32_t>(s), centre + 2 + static_cast<std::uint32_t>(s)})
      mesh.indices.push_back(k);
}

// AddLathe unpacks this by position, so the field order matters.
struct Ring {
  float radius, y, ny;
};

// Latitude runs from -90 to 90 degrees: t = 0.75 gives 45 degrees, so radius and height are both
// about 0.354 and ny about 0.707.
MeshData Sphere() {
  MeshData mesh;
  AddLathe(mesh, 16, 24, [](float t) {
    const float phi = kPi * (t - 0.5f);
    return Ring{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::sin(phi)};
  });
  return mesh;
}

// 2 tall and 1 across. The lids have rim vertices of their own, so the edge between side and lid
// stays sharp.
MeshData Cylinder() {
  MeshData mesh;
  AddLathe(mesh, 1, 24, [](float t) { return Ring{0.5f, 2.0f * t - 1.0f, 0.0f}; });
  AddDisc(mesh, 1.0f, 0.5f, 1.0f, 24);
  AddDisc(mesh, -1.0f, 0.5f, -1.0f, 24);
  return mesh;
}

MeshData Capsule() {
  MeshData mesh;
  // Bottom half ball, the straight middle, the top half ball: radius 0.5, 2 tall.
  AddLathe(mesh, 8, 24, [](float t) {
    // From -90 degrees to 0, so the height rises from -1 to -0.5, where the straight part begins
    // with the same radius and normal.
    const float phi = 0.5f * kPi * (t - 1.0f);
    return Ring{0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::sin(phi)};
  });
  AddLathe(mesh, 1, 24, [](float t) { return Ring{0.5f, t - 0.5f, 0.0f}; });
  AddLathe(mesh, 8, 24, [](float t) {
    const float phi = 0.5f * kPi * t;
    return Ring{0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::sin(phi)};
  });
  return mesh;
}

}  // namespace

MeshData MakePrimitiveMesh(MeshPrimitive primitive, Vector3 boxSize) {
  switch (primitive) {
    case MeshPrimitive::Box:
      return Box(boxSize);  // MeshLibrary draws every box as the unit cube scaled by its size
    case MeshPrimitive::Cube:
      return Box(Vector3(1.0f));
    case MeshPrimitive::Sphere:
      return Sphere();
    case MeshPrimitive::Capsule:
      return Capsule();
    case MeshPrimitive::Cylinder:
      return Cylinder();
    case MeshPrimitive::Plane: {
      MeshData mesh;
      // 10 by 10 units in the ground plane, centred on the origin, facing up.
      AddQuad(mesh, {-5, 0, -5}, {0, 0, 10}, {10, 0, 0}, {0, 1, 0});
      return mesh;
    }
    case MeshPrimitive::Quad: {
      MeshData mesh;
      // One unit square in the xy plane, with its normal towards -z.
      AddQuad(mesh, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
      return mesh;
    }
  }
  // Reached only by a value outside the enumerators.
  return Box(Vector3(1.0f));
}

}  // namespace engine::render
