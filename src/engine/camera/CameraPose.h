#pragma once
// engine::camera::CameraPose: where a camera is and where it looks (world space).
#include "engine/math/Types.h"

namespace engine::camera {

struct CameraPose {
  Vector3 position{0.0f};
  Quaternion rotation = IdentityRotation();
};

}  // namespace engine::camera
