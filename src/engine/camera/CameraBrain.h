#pragma once
// engine::camera::CameraBrain: drives its object (the camera) to the live virtual camera, once a
// frame in LateUpdate, after game code and tweens have moved the targets.
//
// - The live camera is the enabled virtual camera of highest priority (CameraSystem::Live).
// - The first live camera is taken at once. When the live camera changes later, the brain blends
//   from where the camera is at that moment to the new camera's pose, which it keeps tracking, over
//   `defaultBlendTime` seconds of game time: position linearly, rotation by slerp, both through
//   `blendEase` (ease in and out by default). A change in the middle of a blend starts a new blend
//   from the pose reached, so the camera never jumps. A blend time of 0 cuts.
// - With no enabled virtual camera the camera stays where it is.
#include "engine/camera/CameraPose.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::camera {

class VirtualCamera;

using Ease = float (*)(float);
// 3t² − 2t³: starts and ends at rest.
float EaseInOut(float t);

class CameraBrain final : public Behaviour {
 public:
  float defaultBlendTime = 2.0f;  // seconds
  Ease blendEase = EaseInOut;

  VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
  bool IsBlending() const { return blending_; }
  // 0..1 of the running blend (before easing); 1 when not blending.
  float BlendProgress() const;

  void LateUpdate() override;

 private:
  void StartBlend(VirtualCamera* next);

  Ref<VirtualCamera> active_;
  bool hadActive_ = false;
  bool blending_ = false;
  CameraPose from_;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
};

}  // namespace engine::camera
