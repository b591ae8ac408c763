/*
 * Builds, splits, compares and blends quaternions on top of GLM, taking and giving angles in
 * degrees where GLM works in radians. Euler multiplies three AngleAxis turns and EulerAngles takes
 * that same product apart. RotateTowards measures with Angle and steps with SlerpUnclamped, while
 * LookRotation falls back on FromToRotation. No state is kept between calls.
 */
#include "engine/math/Rotation.h"

#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "engine/math/Mathf.h"

namespace engine::rotation {
namespace {
// fmod keeps the sign, so -90 stays -90 and becomes 270. A tiny negative such as -1e-9 rounds to
// exactly 360 after the addition, which the second test turns into 0.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * mathf::Deg2Rad, mathf::Normalized(axis));
}

Quaternion Euler(const Vector3& d) {
  return AngleAxis(d.y, axis::Up) * AngleAxis(d.x, axis::Right) * AngleAxis(d.z, axis::Forward);
}

Vector3 EulerAngles(const Quaternion& q) {
  // R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float m12 = m[2][1];
  // In this product m12 is -sin(x). Rounding can push it just past 1, where asin would give NaN,
  // hence the clamp.
  const float x = std::asin(mathf::Clamp(-m12, -1.0f, 1.0f));
  float y;
  float z;
  if (std::fabs(m12) < 0.9999999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: put the whole turn in y
    // Here cos(x) is about 0, so the terms used above vanish and only a mix of y and z can be
    // read. With z fixed at 0 the first column still gives y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * mathf::Rad2Deg), Wrap360(y * mathf::Rad2Deg), Wrap360(z * mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = mathf::Normalized(forward);
  if (f == Vector3(0.0f)) return IdentityRotation();
  Vector3 r = glm::cross(up, f);
  // When up is parallel to forward, or zero, the cross product has no usable direction to
  // normalize.
  if (mathf::SqrMagnitude(r) < 1e-12f) return FromToRotation(axis::Forward, f);
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = mathf::Normalized(from);
  const Vector3 b = mathf::Normalized(to);
  if (a == Vector3(0.0f) || b == Vector3(0.0f)) return IdentityRotation();
  return glm::rotation(a, b);
}

float Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); }

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, so the sign is dropped. The dot product is the cosine of half
  // the angle, hence the factor 2 below; differences under roughly 0.16 degrees read as 0.
  const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(std::min(d, 1.0f)) * 2.0f * mathf::Rad2Deg;
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion to = b;
  if (glm::dot(a, b) < 0.0f) to = -b;  // the shortest way
  return glm::normalize(glm::slerp(a, to, t));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, mathf::Clamp01(t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = mathf::Clamp01(t);
  const Quaternion to = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(Quaternion(a.w + (to.w - a.w) * t, a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t,
                                   a.z + (to.z - a.z) * t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. The zero test above keeps this division
  // valid. Only the upper end is limited: a negative maxDegrees turns away from the target.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

}  // namespace engine::rotation
