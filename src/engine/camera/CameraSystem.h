#pragma once
// engine::camera::CameraSystem: the per-world registry of the camera rig. It knows the screen size
// every camera projects to, the cameras (to find the main one) and the virtual cameras that brains
// choose from. Cameras and virtual cameras register themselves while they are active and enabled;
// nothing else needs to call the Add/Remove functions.
//
// The screen size is set by whoever owns the screen (the platform front-end, tests); until then it
// is a portrait phone screen, 1080 × 1920 pixels.
#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Types.h"

namespace engine::camera {

class Camera;
class VirtualCamera;

class CameraSystem final : public WorldModule {
 public:
  explicit CameraSystem(World&) {}

  Vector2Int ScreenSize() const { return screenSize_; }
  // Width and height in pixels, both > 0; anything else throws std::invalid_argument.
  void SetScreenSize(Vector2Int pixels);

  // The first camera made of those marked as main (flag or "MainCamera" tag), or null.
  Camera* Main() const;
  const std::vector<Camera*>& Cameras() const { return cameras_; }

  // The enabled virtual camera of highest priority; of equal ones the most recently enabled.
  VirtualCamera* Live() const;

  void Add(Camera& camera) { cameras_.push_back(&camera); }
  void Remove(Camera& camera);
  // Returns the enable order of the camera (larger is more recent).
  std::uint64_t Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);

 private:
  Vector2Int screenSize_{1080, 1920};
  // Raw pointers are safe here: every entry removes itself in OnDisable, which always runs before
  // its component is destroyed.
  std::vector<Camera*> cameras_;
  std::vector<VirtualCamera*> virtualCameras_;
  std::uint64_t enableCount_ = 0;
};

}  // namespace engine::camera
