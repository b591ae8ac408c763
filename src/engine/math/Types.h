#pragma once
// The runtime's vector and rotation types, on GLM, in 32-bit floats.
// World space is left-handed: +x right, +y up, +z forward. Quaternions rotate vectors with the
// usual Hamilton product (q * v); Euler angles are degrees applied about Z, then X, then Y
// (see Rotation.h for the conversions).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace axis {
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
}  // namespace axis

inline Quaternion IdentityRotation() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

}  // namespace engine
