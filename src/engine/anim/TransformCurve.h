#pragma once
// engine::anim::TransformCurve: the keyframes of one animated part of a character, addressed by its
// path below the animated object ("Hips/Spine"; "" is the object itself). Each channel (local
// position, rotation, scale) is optional: an empty channel leaves that value to the other clips or to
// the part's rest pose. Keys are sorted by time; sampling interpolates linearly (slerp for
// rotations) and holds the first and last values outside the keyed range.
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace engine::anim {

struct Vector3Key {
  float time = 0.0f;
  Vector3 value{0.0f};
};

struct RotationKey {
  float time = 0.0f;
  Quaternion value = IdentityRotation();
};

struct TransformCurve {
  std::string path;
  std::vector<Vector3Key> position;
  std::vector<RotationKey> rotation;
  std::vector<Vector3Key> scale;

  // The value of a channel at `time` seconds. The channel must not be empty.
  static Vector3 Sample(const std::vector<Vector3Key>& keys, float time);
  static Quaternion Sample(const std::vector<RotationKey>& keys, float time);
};

}  // namespace engine::anim
