#pragma once
// engine::render::Frustum: the six planes of a view-projection matrix (a camera's perspective, or
// the light's box for shadows), for culling boxes. A box is kept unless it lies wholly outside one
// plane: conservative (a box near a corner may be kept though unseen), never the other way round.
#include <array>

#include "engine/math/Types.h"

namespace engine::render {

class Frustum {
 public:
  Frustum() = default;
  // Planes from clip space (-w <= x, y, z <= w) of `viewProjection`.
  explicit Frustum(const Matrix4& viewProjection);

  // An axis-aligned world box by centre and half size.
  bool Intersects(const Vector3& centre, const Vector3& extents) const;

  // The world box around a local box (centre, half size) placed by `model`.
  static void WorldBox(const Matrix4& model, const Vector3& centre, const Vector3& extents,
                       Vector3& worldCentre, Vector3& worldExtents);

 private:
  std::array<Vector4, 6> planes_{};  // (normal, distance): inside when dot(normal, p) + distance >= 0
};

}  // namespace engine::render
