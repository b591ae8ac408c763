#pragma once
// engine::camera::Camera: a perspective camera at its object's transform. World space is
// left-handed (+z forward), the camera looks along its transform's forward with its up.
//
// Screen space is pixels with the origin at the bottom left and y up, over the world's screen size
// (CameraSystem). WorldToScreenPoint returns (x, y, depth): depth is the distance in front of the
// camera along its forward. A point behind the camera has a negative depth, and its x and y come
// out mirrored through the centre: callers placing things on screen check depth > 0.
//
// The main camera is the first enabled camera made with `isMain` set or the tag "MainCamera".
#include "engine/camera/Ray.h"
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine::camera {

class Camera final : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool isMain = false;

  static Camera* Main(World& world);
  bool IsMain() const;

  Vector2Int PixelSize() const;
  float Aspect() const;  // width / height

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // The inverse: (x, y) in pixels and z the depth in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // From the near plane through the pixel.
  Ray ScreenPointToRay(const Vector2& screen) const;

  // For the renderer: world to camera space (+z forward), and a left-handed projection of camera
  // space to OpenGL clip space.
  Matrix4 WorldToCameraMatrix() const;
  Matrix4 ProjectionMatrix() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half the visible height and width at depth 1.
  Vector2 HalfExtentAtUnitDepth() const;
};

}  // namespace engine::camera
