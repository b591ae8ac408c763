/*
 * Projects between world space and screen pixels and builds the matching matrices. The pixel size
 * comes from the world's CameraSystem, where the camera registers on enable and leaves on disable.
 * World to screen undoes the camera's position and rotation, then divides by depth and half
 * extents; screen to world runs those steps backwards, and ScreenPointToRay uses it twice.
 */
#include "engine/camera/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

namespace engine::camera {

Camera* Camera::Main(World& world) { return world.Module<CameraSystem>().Main(); }

bool Camera::IsMain() const { return isMain || GetGameObject().CompareTag("MainCamera"); }

void Camera::OnEnable() { GetWorld().Module<CameraSystem>().Add(*this); }
void Camera::OnDisable() { GetWorld().Module<CameraSystem>().Remove(*this); }

Vector2Int Camera::PixelSize() const { return GetWorld().Module<CameraSystem>().ScreenSize(); }

float Camera::Aspect() const {
  const Vector2Int size = PixelSize();
  // The casts avoid integer division: 1080 by 1920 gives 0.5625, not 0.
  return static_cast<float>(size.x) / static_cast<float>(size.y);
}

Vector2 Camera::HalfExtentAtUnitDepth() const {
  // The tangent needs the angle from the axis to the edge, half the field of view. At 60 degrees
  // the half height is about 0.577 and, with an aspect of 0.5625, the half width about 0.325.
  const float halfHeight = std::tan(fieldOfView * 0.5f * mathf::Deg2Rad);
  return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Transform& t = GetTransform();
  const Vector3 local = rotation::Inverse(t.Rotation()) * (world - t.Position());
  // On the camera's own plane the projection is undefined; a tiny depth keeps the numbers finite.
  const float depth = std::fabs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
  const Vector2 half = HalfExtentAtUnitDepth();
  const Vector2 ndc(local.x / (depth * half.x), local.y / (depth * half.y));
  const Vector2 size(PixelSize());
  // The centre, 0, lands at (0 + 1) * 0.5 * 1080 = 540 on a screen 1080 wide. The returned depth
  // is the real one, not the tiny substitute.
  return {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Vector2 size(PixelSize());
  const Vector2 ndc(screen.x / size.x * 2.0f - 1.0f, screen.y / size.y * 2.0f - 1.0f);
  const Vector2 half = HalfExtentAtUnitDepth();
  const Vector3 local(ndc.x * half.x * screen.z, ndc.y * half.y * screen.z, screen.z);
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  const Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  const Vector3 atUnit = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
  // Taken from a point at depth 1, so the vector has length even when the near plane is 0.
  return {onNear, mathf::Normalized(atUnit - GetTransform().Position())};
}

Matrix4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  // Leaves out the transform's scale, so scaling the camera object does not distort the view.
  const Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(fieldOfView * mathf::Deg2Rad, Aspect(), nearClipPlane, farClipPlane);
}

}  // namespace engine::camera
