/*
 * Describes the camera components to the type registry, giving each a name, a base type and the
 * fields that content can set.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterCameraTypes(reflect::TypeRegistry& types) {
  // The strings are separate from the C++ names: renaming a member leaves its registered name
  // unchanged until the string is edited too.
  types.Component<camera::Camera>("Camera")
      .Base<Component>()
      .Field("fieldOfView", &camera::Camera::fieldOfView)
      .Field("nearClipPlane", &camera::Camera::nearClipPlane)
      .Field("farClipPlane", &camera::Camera::farClipPlane)
      .Field("isMain", &camera::Camera::isMain);
  // The enable order is not registered, because CameraSystem assigns it anew at each enable.
  types.Component<camera::VirtualCamera>("VirtualCamera")
      .Base<Component>()
      .Field("priority", &camera::VirtualCamera::priority)
      .Field("follow", &camera::VirtualCamera::follow)
      .Field("lookAt", &camera::VirtualCamera::lookAt)
      .Field("offset", &camera::VirtualCamera::offset);
  // The blend curve is code (a function), not content.
  types.Component<camera::CameraBrain>("CameraBrain")
      .Base<Behaviour>()
      .Field("defaultBlendTime", &camera::CameraBrain::defaultBlendTime);
}

}  // namespace engine
