#pragma once
// engine::InstantiateOptions: where a copy goes and how it starts.
#include <optional>

#include "engine/math/Types.h"

namespace engine {

class Scene;
class Transform;

struct InstantiateOptions {
  // The copy's parent; null makes it a root of `scene` (the active scene when that is null too).
  Transform* parent = nullptr;
  Scene* scene = nullptr;
  // World position and rotation of the copy. When neither is given the copy keeps the original's
  // pose: its world pose for a root copy, its local values under a parent. Giving only one keeps the
  // original's world value of the other.
  std::optional<Vector3> position = std::nullopt;
  std::optional<Quaternion> rotation = std::nullopt;
  // Leaves the copy dormant (no Awake yet) so a caller can prepare it, for instance inject its
  // components, and then call World::Awaken itself.
  bool dormant = false;
};

}  // namespace engine
