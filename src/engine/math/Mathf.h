#pragma once
// Scalar and vector helpers in 32-bit floats, with the semantics game code expects:
// Lerp clamps t to 0..1, LerpUnclamped does not; MoveTowards never overshoots; Normalized returns
// zero for (near) zero vectors instead of NaN; angles are in degrees; the float-to-int helpers
// saturate instead of overflowing.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Types.h"

namespace engine::mathf {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1.17549435e-38f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// Shortest difference between two angles, in -180..180.
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
// Whether a double read from a file is a float: finite and within the float range (casting one
// beyond it is undefined).
inline bool FitsFloat(double d) {
  return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// A whole float as an int, saturated: beyond the int range it is the nearest end, NaN is 0 (the plain
// cast is undefined there, and these take numbers that came from files).
inline int SaturateToInt(float whole) {
  if (std::isnan(whole)) return 0;
  // 2^31 is exact as a float; every float below it converts without overflow.
  if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (whole <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}
inline int RoundToInt(float v) { return SaturateToInt(std::nearbyint(v)); }  // halves to even
inline int FloorToInt(float v) { return SaturateToInt(std::floor(v)); }
inline int CeilToInt(float v) { return SaturateToInt(std::ceil(v)); }

// ---- vectors ----
inline float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Distance(const Vector3& a, const Vector3& b) { return Magnitude(b - a); }
inline float Distance(const Vector2& a, const Vector2& b) { return std::sqrt(glm::dot(b - a, b - a)); }
inline Vector3 Normalized(const Vector3& v) {
  const float m = Magnitude(v);
  return m > 1e-5f ? v / m : Vector3(0.0f);
}
inline Vector2 Normalized(const Vector2& v) {
  const float m = std::sqrt(glm::dot(v, v));
  return m > 1e-5f ? v / m : Vector2(0.0f);
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 d = target - current;
  const float sq = glm::dot(d, d);
  if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
  return current + d / std::sqrt(sq) * maxDelta;
}
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  const float sq = glm::dot(v, v);
  return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
}
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
  const float sq = glm::dot(normal, normal);
  return sq < Epsilon ? v : v - normal * (glm::dot(v, normal) / sq);
}
inline Vector3 Project(const Vector3& v, const Vector3& onto) {
  const float sq = glm::dot(onto, onto);
  return sq < Epsilon ? Vector3(0.0f) : onto * (glm::dot(v, onto) / sq);
}
// Unsigned angle between two vectors in degrees (0..180).
inline float Angle(const Vector3& from, const Vector3& to) {
  const float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * Rad2Deg;
}
// Angle from `from` to `to` about `axis`, signed by the rotation's direction (degrees).
inline float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float a = Angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -a : a;
}

}  // namespace engine::mathf
