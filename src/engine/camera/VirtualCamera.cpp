/*
 * Works out a virtual camera's pose from its targets and its own transform, and keeps it
 * registered with CameraSystem while enabled. CameraBrain asks the live camera for this pose each
 * frame.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

namespace engine::camera {

void VirtualCamera::OnEnable() { enableOrder_ = GetWorld().Module<CameraSystem>().Add(*this); }
void VirtualCamera::OnDisable() { GetWorld().Module<CameraSystem>().Remove(*this); }

CameraPose VirtualCamera::UpdatePose() {
  Transform& own = GetTransform();
  CameraPose pose{own.Position(), own.Rotation()};
  const Transform* followed = follow.Get();
  const Transform* watched = lookAt.Get();
  // Position comes first, because the facing direction below is measured from it.
  if (followed) pose.position = followed->Position() + offset;
  if (watched) {
    const Vector3 toTarget = watched->Position() - pose.position;
    // Standing on the target leaves no direction to face; keep the last one.
    if (mathf::SqrMagnitude(toTarget) > 1e-10f) pose.rotation = rotation::LookRotation(toTarget);
  }
  // Writing the pose back is what lets the next call start from the last rotation; with no target
  // the transform is left alone.
  if (followed || watched) own.SetPositionAndRotation(pose.position, pose.rotation);
  return pose;
}

}  // namespace engine::camera
