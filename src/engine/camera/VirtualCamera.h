#pragma once
// engine::camera::VirtualCamera: a camera position that a CameraBrain can take the real camera to.
// The brain takes the enabled virtual camera of highest `priority` (ties: the most recently
// enabled) and blends to it when that changes; changing `priority` takes effect on the brain's next
// frame.
//
// Pose: with `follow` set, the position is the target's position plus `offset` (world axes);
// otherwise the virtual camera's own position. With `lookAt` set, the rotation faces the target
// (world up); otherwise the virtual camera's own rotation. A target that is destroyed counts as
// unset. When it has a target, the virtual camera moves its own transform to the pose it computes,
// so it can be seen (and debugged) where it is.
#include <cstdint>

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine::camera {

class VirtualCamera final : public Component {
 public:
  int priority = 10;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  Vector3 offset{0.0f};

  // Computes this frame's pose (and moves the own transform when there is a target).
  CameraPose UpdatePose();

  // When it was last enabled, relative to the other virtual cameras of the world.
  std::uint64_t EnableOrder() const { return enableOrder_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t enableOrder_ = 0;
};

}  // namespace engine::camera
