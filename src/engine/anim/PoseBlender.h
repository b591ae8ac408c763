#pragma once
// engine::anim::PoseBlender: the pose buffer of one animation player. Every animated part gets a slot
// when a clip is first bound to it; each frame the playing states add their weighted samples to the
// slots and Apply writes the blend to the parts' local transforms.
//
// Rules:
// - A slot remembers the part's rest pose (its local values when it was first bound). Whatever
//   weight the states leave over (total < 1, as at the start of a fade from nothing, or for a part
//   only one of two cross-fading clips animates) goes to the rest pose, so fades never pop.
// - Only the channels some bound clip animates are written; everything else stays under the
//   control of game code.
// - Rotations blend as a weighted sum on one hemisphere, normalised (exact for one source, smooth
//   for several).
// - Nothing allocates after binding. A part destroyed since binding is skipped.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine::anim {

class PoseBlender {
 public:
  enum Channel : std::uint8_t { Position = 1, Rotation = 2, Scale = 4 };

  // The slot of `part`, made on first use; `channels` adds to what the slot writes.
  int Bind(Transform& part, std::uint8_t channels);
  std::size_t SlotCount() const { return slots_.size(); }

  void Begin();
  void AddPosition(int slot, const Vector3& value, float weight) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    s.position += value * weight;
    s.positionWeight += weight;
  }
  void AddRotation(int slot, const Quaternion& value, float weight);
  void AddScale(int slot, const Vector3& value, float weight) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    s.scale += value * weight;
    s.scaleWeight += weight;
  }
  void Apply();

 private:
  struct Slot {
    Ref<Transform> part;
    std::uint8_t channels = 0;
    Vector3 restPosition{0.0f};
    Quaternion restRotation = IdentityRotation();
    Vector3 restScale{1.0f};
    Vector3 position{0.0f};
    Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{0.0f};
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
    float scaleWeight = 0.0f;
  };

  static void ApplySlot(Slot& slot, Transform& part);

  std::vector<Slot> slots_;
};

}  // namespace engine::anim
