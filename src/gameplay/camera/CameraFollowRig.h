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
// With a route (`path`, or else the path of the target's follower) the camera rides the route itself:
// it stands over the route point `distance` behind the target's place on the route and looks at the
// point `lookAhead` ahead of it, so through corners and bends it stays inside the corridor the route
// runs through instead of swinging out behind the walls. The place on the route follows the target
// smoothly (`followSharpness`); heights come from the target, as on a straight. On a straight route this
// is the same framing as without one. Round a corner the view turns towards the route ahead only as
// far as keeps the target in the picture (`keepInView`). Past either end of the route the end pieces are
// extended.
#include <vector>

#include "engine/camera/CameraPose.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "runner/path/Path.h"

namespace Farebolt::Helper {

class CameraFollowRig : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<Qorvex::PathCreator::Path> path;  // empty: the target's follower's path
  float height = 5.5f;                          // under the station's ceiling
  float distance = 5.5f;
  float lookAhead = 5.5f;
  float speedLookAhead = 2.0f;  // extra units ahead at full speed
  float fullSpeed = 8.0f;       // units per second that count as full speed
  float followSharpness = 6.0f;
  float turnSharpness = 3.0f;
  // On a route: the most degrees, seen from above, between the view and the target (a portrait
  // screen shows about 16 either side).
  float keepInView = 10.0f;

  // The framing for a point on the floor and a direction of travel (flattened to the floor).
  static engine::camera::CameraPose Frame(engine::Vector3 focus, engine::Vector3 forward, float height,
                                          float distance, float lookAhead);
  engine::camera::CameraPose PoseFor(engine::Vector3 position, engine::Vector3 forward) const;
  // Jumps to the target's framing (the first frame, a level reload).
  void Snap();
  // The route the rig rides, or null (no path, or fewer than two points).
  const Qorvex::PathCreator::Path* Route() const;

 protected:
  void LateUpdate() override;

 private:
  bool placed_ = false;
  engine::Vector3 focus_{0.0f};
  engine::Vector3 forward_{0.0f, 0.0f, 1.0f};
  engine::Vector3 lastTarget_{0.0f};

  // The route's arc lengths, rebuilt when its points change; the target's place on it.
  bool Measure(const std::vector<engine::Vector3>& points);
  // Distance along the route of the point nearest `p` (flattened), searching near segment `segment_`
  // unless `everywhere`; updates segment_.
  float Locate(const std::vector<engine::Vector3>& points, engine::Vector3 p, bool everywhere);
  engine::Vector3 PointAt(const std::vector<engine::Vector3>& points, float s) const;
  void PlaceOnRoute(const std::vector<engine::Vector3>& points);
  std::vector<float> lengths_;
  engine::Vector3 measuredFirst_{0.0f};
  engine::Vector3 measuredLast_{0.0f};
  int segment_ = 0;
  bool onRoute_ = false;
  float along_ = 0.0f;            // smoothed place on the route
  engine::Vector3 offset_{0.0f};  // smoothed flat offset of the target from the route
  float floor_ = 0.0f;            // smoothed height of the target
};

}  // namespace Farebolt::Helper
