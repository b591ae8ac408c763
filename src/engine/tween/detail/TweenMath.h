#pragma once
// Small conversions and the shared arithmetic of TweenManager's files: one place for the mix and the
// leg time, so that the general and the fast lane write the same bits. Internal to the tween room.
#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Types.h"

namespace engine::tween_math {

inline Vector4 V4(const Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }
inline Vector3 V3(const Vector4& v) { return {v.x, v.y, v.z}; }
inline Vector4 Q4(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion Q(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
inline Vector4 C4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Exact at both ends, so a finished tween lands on its end value bit for bit.
template <class T>
inline T Mix(const T& a, const T& b, float e) {
  return a * (1.0f - e) + b * e;
}

// Decaying swings out and back; zero at e = 1.
inline Vector3 PunchOffset(const Vector3& punch, float e, int vibrato, float elasticity) {
  if (e >= 1.0f) return Vector3(0.0f);
  const float swings = static_cast<float>(std::max(1, vibrato));
  float s = std::sin(e * swings * mathf::Pi);
  if (s < 0.0f) s *= elasticity;
  return punch * (s * (1.0f - e));
}

// The eased input of a leg at fraction u of it: a yoyo runs its odd legs backwards. One place for
// both lanes, so that a tween writes the same bits on either. A select rather than arithmetic: it
// keeps the mirror exact, and the dependency chain of a plain frame short.
inline double LegTime(double u, bool back) { return back ? 1.0 - u : u; }

// One plain frame of a fast tween, with the same arithmetic as Render, so that a tween writes the
// same bits on either lane. False, with the tween untouched, for a frame the general lane must do

}  // namespace engine::tween_math
