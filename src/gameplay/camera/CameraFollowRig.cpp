#include "gameplay/camera/CameraFollowRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Rotation.h"

namespace Farebolt::Helper {
namespace {

engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0.0f;
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : engine::Vector3(0.0f, 0.0f, 1.0f);
}

float Blend(float sharpness, float dt) { return 1.0f - std::exp(-sharpness * dt); }

}  // namespace

engine::camera::CameraPose CameraFollowRig::Frame(engine::Vector3 focus, engine::Vector3 forward,
                                                  float height, float distance, float lookAhead) {
  const engine::Vector3 f = Flat(forward);
  const engine::Vector3 lookAt = focus + f * lookAhead;
  const engine::Vector3 position = focus - f * distance + engine::Vector3(0.0f, height, 0.0f);
  return {position, engine::rotation::LookRotation(lookAt - position)};
}

engine::camera::CameraPose CameraFollowRig::PoseFor(engine::Vector3 position, engine::Vector3 forward) const {
  return Frame(position, forward, height, distance, lookAhead);
}

void CameraFollowRig::Snap() {
  const engine::Transform* t = target.Get();
  if (!t) return;
  focus_ = t->Position();
  forward_ = Flat(t->Forward());
  lastTarget_ = focus_;
  placed_ = true;
  const auto pose = PoseFor(focus_, forward_);
  GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
}

void CameraFollowRig::LateUpdate() {
  const engine::Transform* t = target.Get();
  if (!t) return;
  if (!placed_) {
    Snap();
    return;
  }
  const float dt = GetWorld().GetTime().DeltaTime();
  if (dt <= 0.0f) return;
  const engine::Vector3 at = t->Position();
  const float speed = glm::length(at - lastTarget_) / dt;
  lastTarget_ = at;
  forward_ = Flat(glm::mix(forward_, Flat(t->Forward()), Blend(turnSharpness, dt)));
  const float ahead = speedLookAhead * std::clamp(speed / std::max(fullSpeed, 1e-3f), 0.0f, 1.0f);
  focus_ = glm::mix(focus_, at + forward_ * ahead, Blend(followSharpness, dt));
  const auto pose = PoseFor(focus_, forward_);
  GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
}

}  // namespace Farebolt::Helper
