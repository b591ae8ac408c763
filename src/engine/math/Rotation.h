#pragma once
// Rotation helpers. Euler angles are degrees, applied about Z, then X, then Y (q = qY * qX * qZ);
// EulerAngles() returns each angle in 0..360.
#include "engine/math/Types.h"

namespace engine::rotation {

Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The rotation whose forward (+z) points along `forward` and whose up is as close to `up` as it
// can be. A zero forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = axis::Up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Angle between two rotations in degrees (0..180).
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to 0..1
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);  // normalised, shortest way
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion Inverse(const Quaternion& q);
float Dot(const Quaternion& a, const Quaternion& b);

}  // namespace engine::rotation
