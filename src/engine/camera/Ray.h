#pragma once
// engine::camera::Ray: a half-line from an origin along a unit direction (screen picking).
#include "engine/math/Types.h"

namespace engine::camera {

struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction = axis::Forward;  // unit length

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine::camera
