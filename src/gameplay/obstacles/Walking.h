#pragma once
// Farebolt::Helper walking rules of the commuters that walk from place to place (GateQueue,
// SpawnMover): a walker turns about +y only, to face where it goes, and a walk takes its length over
// the speed (no time at a speed of 0 or less: it arrives at once).
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace Farebolt::Helper {

inline void Face(engine::Transform& walker, const engine::Vector3& point) {
  engine::Vector3 flat = point - walker.Position();
  flat.y = 0.0f;
  if (glm::length(flat) > 1e-5f) walker.SetForward(flat);
}

inline float WalkTime(const engine::Vector3& from, const engine::Vector3& to, float speed) {
  return speed > 0.0f ? glm::length(to - from) / speed : 0.0f;
}

}  // namespace Farebolt::Helper
