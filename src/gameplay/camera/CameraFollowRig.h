#pragma once
// Farebolt::Helper::CameraFollowRig: the player camera's framing. It moves its own object (a
// virtual camera without follow or look-at targets, so the brain takes this object's pose) to sit
// `height` above and `distance` behind the target, looking at a point `lookAhead` in front of it,
// plus up to `speedLookAhead` more while the target moves fast. So the commuter stands in the lower
// fifth of a portrait screen (FOV 55) and the next two or three hazards (up to thirty units ahead,
// at four fifths of the height) show below the HUD strip. The point looked at and the direction of travel
// follow the target smoothly (exponential, `followSharpness` and `turnSharpness` per second), so turns of the
// path swing the camera round instead of snapping it; the first frame takes the pose at once. Runs in
// LateUpdate; the brain reads the pose the frame after (it runs earlier in the frame), so the camera trails
// its target by one frame, which smoothing hides.
#include "engine/camera/CameraPose.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace Farebolt::Helper {

class CameraFollowRig : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  float height = 5.5f;  // under the station's ceiling
  float distance = 5.5f;
  float lookAhead = 5.5f;
  float speedLookAhead = 2.0f;  // extra units ahead at full speed
  float fullSpeed = 8.0f;       // units per second that count as full speed
  float followSharpness = 6.0f;
  float turnSharpness = 3.0f;

  // The framing for a point on the floor and a direction of travel (flattened to the floor).
  static engine::camera::CameraPose Frame(engine::Vector3 focus, engine::Vector3 forward, float height,
                                          float distance, float lookAhead);
  engine::camera::CameraPose PoseFor(engine::Vector3 position, engine::Vector3 forward) const;
  // Jumps to the target's framing (the first frame, a level reload).
  void Snap();

 protected:
  void LateUpdate() override;

 private:
  bool placed_ = false;
  engine::Vector3 focus_{0.0f};
  engine::Vector3 forward_{0.0f, 0.0f, 1.0f};
  engine::Vector3 lastTarget_{0.0f};
};

}  // namespace Farebolt::Helper
