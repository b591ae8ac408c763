/*
 * Moves an object after its target once per frame, choosing between staying, jumping and stepping
 * by the squared distance, height included.
 */
#include "gameplay/stack/FollowXZ.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Stackyard::Helper {

namespace {
// The first two limits are compared with squared distances: 0.05 means about 0.22 units.
constexpr float kStayBelowSq = 0.05f;
constexpr float kJumpAboveSq = 1.0f;
constexpr float kMaxStep = 0.2f;
constexpr float kTinyLength = 0.00001f;
}  // namespace

void FollowXZ::Init(float speed, engine::Transform* toFollow, int index, float y) {
  _toFollow = toFollow;
  _siblingIndex = index;
  // Speed 5 at index 2 becomes 5.1.
  _speed = speed + 0.05f * static_cast<float>(index);
  _y = y;
}

void FollowXZ::Update() { UpdatePosition(GetWorld().GetTime().DeltaTime()); }

void FollowXZ::UpdatePosition(float deltaTime) {
  engine::Transform* target = _toFollow.Get();
  if (!target) return;
  engine::Transform& self = GetTransform();
  const engine::Vector3 here = self.Position();
  const engine::Vector3 offset = target->Position() - here;
  const float distanceSq = glm::dot(offset, offset);
  if (distanceSq < kStayBelowSq) return;
  if (distanceSq > kJumpAboveSq) {
    self.SetPosition(target->Position());
    return;
  }
  const float length = glm::length(offset);
  const engine::Vector3 direction = length > kTinyLength ? offset / length : engine::Vector3(0.0f);
  const float reach = _speed * deltaTime;
  // At speed 10 a 0.016 s frame gives a reach of 0.16, under the limit; a 0.1 s frame gives 1, so
  // an axis moves 0.2 at most.
  const float dx = std::clamp(direction.x * reach, -kMaxStep, kMaxStep);
  const float dz = std::clamp(direction.z * reach, -kMaxStep, kMaxStep);
  self.SetPosition({here.x + dx, _y, here.z + dz});
}

}  // namespace Stackyard::Helper
