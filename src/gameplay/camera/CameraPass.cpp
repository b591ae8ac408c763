/*
 * Shows the hazards ahead before play by moving a second camera from a far point back to the
 * target, framed by the follow rig's PoseFor. Update counts out the start delay, Begin picks the
 * far point and raises the camera's priority, and later updates glide it home until End drops the
 * priority to 0. A level start signal ends it early from either stage, and Done is final here.
 */
#include "gameplay/camera/CameraPass.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "framework/signals/LevelSignals.h"

namespace Farebolt::Helper {
namespace {

float SmoothStep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void CameraPass::OnEnable() {
  if (_signalBus) subscriptions_.Subscribe<Qorvex::LevelStartSignal, &CameraPass::End>(*_signalBus, this);
}

void CameraPass::OnDisable() { subscriptions_.Clear(); }

engine::Vector3 CameraPass::FarPoint(engine::Vector3 from, engine::Vector3 forward) const {
  forward.y = 0.0f;
  if (glm::length(forward) < 1e-5f) return from;
  forward = glm::normalize(forward);
  std::vector<float> ahead;
  GetWorld().VisitObjects(false, [&](engine::GameObject& go) {
    if (go.CompareTag("Obstacle")) {
      const float along = glm::dot(go.GetTransform().Position() - from, forward);
      if (along > 1.0f) ahead.push_back(along);
    }
    return true;
  });
  if (ahead.empty()) return from;
  std::sort(ahead.begin(), ahead.end());
  // Obstacles of one hazard (a gate's two doors, a queue) stand close together: count hazards as
  // groups more than two units apart.
  int groups = 0;
  // Low enough that the nearest obstacle opens the first group. With hazardCount 2 and distances
  // 5, 6, 12, 20, the groups are 5-6 and 12, and 20 stops the loop, leaving 12.
  float last = -1e9f;
  float farthest = ahead.front();
  for (float a : ahead) {
    if (a - last > 2.0f) {
      if (groups == hazardCount) break;
      ++groups;
    }
    last = a;
    farthest = a;
  }
  return from + forward * farthest;
}

void CameraPass::Begin() {
  CameraFollowRig* follow = rig.Get();
  engine::camera::VirtualCamera* cam = passCam.Get();
  const engine::Transform* target = follow ? follow->target.Get() : nullptr;
  if (!follow || !cam || !target) {
    state_ = State::Done;
    return;
  }
  far_ = FarPoint(target->Position(), target->Forward());
  // FarPoint hands back the start when nothing lies ahead, so there is nothing to show.
  if (glm::length(far_ - target->Position()) < 1.0f) {
    state_ = State::Done;
    return;
  }
  state_ = State::Passing;
  // Until now this held the start delay; from here it times the pass.
  elapsed_ = 0.0f;
  const auto pose = follow->PoseFor(far_, target->Forward());
  cam->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
  cam->priority = kPassPriority;
}

void CameraPass::End() {
  if (state_ == State::Done) return;
  state_ = State::Done;
  if (auto* cam = passCam.Get()) cam->priority = 0;
}

void CameraPass::Update() {
  if (state_ == State::Done) return;
  elapsed_ += GetWorld().GetTime().DeltaTime();
  if (state_ == State::Waiting) {
    if (elapsed_ >= startDelay) Begin();
    return;
  }
  CameraFollowRig* follow = rig.Get();
  engine::camera::VirtualCamera* cam = passCam.Get();
  const engine::Transform* target = follow ? follow->target.Get() : nullptr;
  if (!follow || !cam || !target) {
    End();
    return;
  }
  const float t = passTime > 0.0f ? elapsed_ / passTime : 1.0f;
  // The target's position is read each frame, so the glide ends where the target is now.
  const engine::Vector3 focus = glm::mix(far_, target->Position(), SmoothStep(t));
  const auto pose = follow->PoseFor(focus, target->Forward());
  cam->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
  if (t >= 1.0f) End();
}

}  // namespace Farebolt::Helper
