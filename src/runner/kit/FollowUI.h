#pragma once
// Qorvex::Runner::Common::FollowUI: puts a screen-space element over a world point once, when it is
// created (Awake): _camera = the main camera, and the element's screen position becomes the screen
// point of target's position plus `offset` (left alone when it is already there). It is not moved
// again. With no main camera or no target it stays where it is; so it does when the point lies
// behind the camera, whose projection would mirror it to the wrong side of the screen.
// The element's pivot is placed when it has a RectTransform; otherwise its position's x and y.
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace Qorvex::Runner::Common {

class FollowUI : public engine::Behaviour {
 public:
  engine::Ref<engine::camera::Camera> _camera;
  engine::Ref<engine::Transform> target;
  engine::Vector3 offset{0.0f};

 protected:
  void Awake() override;

 private:
  void Place();
};

}  // namespace Qorvex::Runner::Common
