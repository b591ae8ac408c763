#include "engine/anim/TransformCurve.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

namespace engine::anim {
namespace {

// Finds the pair of keys around `time` and blends them with `mix(a, b, t)`. Binary search keeps
// long curves cheap; nothing is allocated.
template <class Key, class Mix>
auto SampleKeys(const std::vector<Key>& keys, float time, Mix mix) {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  const float span = b.time - a.time;
  const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
  return mix(a.value, b.value, t);
}

}  // namespace

Vector3 TransformCurve::Sample(const std::vector<Vector3Key>& keys, float time) {
  return SampleKeys(
      keys, time, [](const Vector3& a, const Vector3& b, float t) { return mathf::LerpUnclamped(a, b, t); });
}

Quaternion TransformCurve::Sample(const std::vector<RotationKey>& keys, float time) {
  return SampleKeys(keys, time, [](const Quaternion& a, const Quaternion& b, float t) {
    return rotation::SlerpUnclamped(a, b, t);
  });
}

}  // namespace engine::anim
