/*
 * Moves the camera object to the pose of the live virtual camera and smooths the change from one
 * to another. LateUpdate asks CameraSystem for the live camera, calls StartBlend when it has
 * changed, then mixes the camera's fresh pose with the one saved when the blend began.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

namespace engine::camera {

float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }

float CameraBrain::BlendProgress() const {
  // The division is sound because StartBlend sets blending_ only for a duration above 0.
  return blending_ ? mathf::Clamp01(blendElapsed_ / blendDuration_) : 1.0f;
}

void CameraBrain::StartBlend(VirtualCamera* next) {
  // The first camera, or a blend time of 0: cut.
  blending_ = hadActive_ && defaultBlendTime > 0.0f;
  const Transform& own = GetTransform();
  from_ = {own.Position(), own.Rotation()};
  blendElapsed_ = 0.0f;
  // Copied, so changing defaultBlendTime during a blend does not alter the running one.
  blendDuration_ = defaultBlendTime;
  active_.Reset(next);
  hadActive_ = true;
}

void CameraBrain::LateUpdate() {
  VirtualCamera* live = GetWorld().Module<CameraSystem>().Live();
  if (!live) {
    // Forget it, so that the same camera coming back is blended to, not jumped to.
    active_.Reset();
    blending_ = false;
    return;
  }
  if (live != active_.Get()) StartBlend(live);

  const CameraPose target = live->UpdatePose();
  CameraPose pose = target;
  if (blending_) {
    // Added before progress is read, so a blend moves on its first frame. At 0.5 of 2 seconds t is
    // 0.25, which EaseInOut turns into 0.15625.
    blendElapsed_ += GetWorld().GetTime().DeltaTime();
    const float t = BlendProgress();
    const float eased = blendEase ? blendEase(t) : t;
    pose.position = mathf::LerpUnclamped(from_.position, target.position, eased);
    pose.rotation = rotation::SlerpUnclamped(from_.rotation, target.rotation, eased);
    // Tests t and not the eased value, since another curve may pass 1 before the time is up.
    if (t >= 1.0f) blending_ = false;
  }
  GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
}

}  // namespace engine::camera
