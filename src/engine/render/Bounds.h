#pragma once
// engine::render::Bounds: an axis-aligned box given by its centre and its full size, in the local
// space of whatever it measures (a mesh's vertices). Min and max are centre ∓ half the size.
#include "engine/math/Types.h"

namespace engine::render {

struct Bounds {
  Vector3 center{0.0f};
  Vector3 size{0.0f};

  Vector3 Extents() const { return size * 0.5f; }
  Vector3 Min() const { return center - Extents(); }
  Vector3 Max() const { return center + Extents(); }
};

}  // namespace engine::render
