#include "engine/anim/PoseBlender.h"

#include <algorithm>

namespace engine::anim {
namespace {

// Fills what the states left over with the rest value; a full weight is normalised instead, so
// rounding in the weights never scales the pose.
Vector3 Complete(const Vector3& sum, float weight, const Vector3& rest) {
  if (weight >= 1.0f - 1e-5f) return sum / weight;
  return sum + rest * (1.0f - weight);
}

}  // namespace

int PoseBlender::Bind(Transform& part, std::uint8_t channels) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].part.Get() == &part) {
      slots_[i].channels |= channels;
      return static_cast<int>(i);
    }
  }
  Slot slot;
  slot.part.Reset(&part);
  slot.channels = channels;
  slot.restPosition = part.LocalPosition();
  slot.restRotation = part.LocalRotation();
  slot.restScale = part.LocalScale();
  slots_.push_back(slot);
  return static_cast<int>(slots_.size() - 1);
}

void PoseBlender::Begin() {
  for (Slot& s : slots_) {
    s.position = Vector3(0.0f);
    s.rotation = Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
    s.scale = Vector3(0.0f);
    s.positionWeight = s.rotationWeight = s.scaleWeight = 0.0f;
  }
}

void PoseBlender::AddRotation(int slot, const Quaternion& value, float weight) {
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  // q and -q are the same rotation: keep every sample on the rest pose's side before summing.
  const float sign = glm::dot(value, s.restRotation) < 0.0f ? -weight : weight;
  s.rotation = Quaternion(s.rotation.w + value.w * sign, s.rotation.x + value.x * sign,
                          s.rotation.y + value.y * sign, s.rotation.z + value.z * sign);
  s.rotationWeight += weight;
}

void PoseBlender::Apply() {
  for (Slot& s : slots_)
    if (Transform* part = s.part.Get()) ApplySlot(s, *part);
}

void PoseBlender::ApplySlot(Slot& s, Transform& part) {
  if (s.channels & Position) part.SetLocalPosition(Complete(s.position, s.positionWeight, s.restPosition));
  if (s.channels & Scale) part.SetLocalScale(Complete(s.scale, s.scaleWeight, s.restScale));
  if (s.channels & Rotation) {
    const float rest = std::max(0.0f, 1.0f - s.rotationWeight);
    const Quaternion q(s.rotation.w + s.restRotation.w * rest, s.rotation.x + s.restRotation.x * rest,
                       s.rotation.y + s.restRotation.y * rest, s.rotation.z + s.restRotation.z * rest);
    // A sum of opposite samples can cancel out; the rest pose is the only sensible answer then.
    part.SetLocalRotation(glm::dot(q, q) > 1e-12f ? glm::normalize(q) : s.restRotation);
  }
}

}  // namespace engine::anim
