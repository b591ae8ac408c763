/*
 * Culls world boxes against a view-projection matrix: the constructor takes six planes from its
 * rows, and WorldBox turns a placed local box into the axis-aligned world box that Intersects
 * expects.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine::render {

Frustum::Frustum(const Matrix4& m) {
  // Rows of the matrix (glm is column-major: m[column][row]).
  auto row = [&m](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const Vector4 x = row(0), y = row(1), z = row(2), w = row(3);
  planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
  for (Vector4& p : planes_) {
    const float length = glm::length(Vector3(p));
    if (length > 0.0f) p /= length;
  }
}

bool Frustum::Intersects(const Vector3& c, const Vector3& e) const {
  for (const Vector4& p : planes_) {
    const Vector3 n(p);
    const float distance = glm::dot(n, c) + p.w;
    const float reach = std::abs(n.x) * e.x + std::abs(n.y) * e.y + std::abs(n.z) * e.z;
    // Even the corner farthest along the normal is outside. The all-zero planes of a default
    // Frustum give 0 here and reject nothing.
    if (distance + reach < 0.0f) return false;
  }
  return true;
}

void Frustum::WorldBox(const Matrix4& model, const Vector3& centre, const Vector3& extents,
                       Vector3& worldCentre, Vector3& worldExtents) {
  worldCentre = Vector3(model * Vector4(centre, 1.0f));
  worldExtents = Vector3(0.0f);
  // Absolute columns add up each axis's reach: a cube of half size 1 turned 45 degrees about y
  // gets about 1.41 in x and z.
  for (int axis = 0; axis < 3; ++axis) {
    const Vector3 column(model[axis]);
    worldExtents += glm::abs(column) * extents[axis];
  }
}

}  // namespace engine::render
