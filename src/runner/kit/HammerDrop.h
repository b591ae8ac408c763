#pragma once
// Runner::Core::HammerDrop: a hammer that rises and slams down, squashing on the ground, forever.
//
// StartAnimation() (run before the first frame when autoStart is set):
//   - _startScale = the hammer's local scale; _dropScale = (1.5 x, 0.5 y, 1.5 z) of it, applied now;
//   - _closedPosition = the hammer's world position (it stays there); _openPosition = that plus the
//     hammer's up direction × dropHeightFromNormal;
//   - after one random delay in [0, 1] s (the world's Random), shared by both, a scale tween back to
//     _startScale and a world move to _openPosition, each over dropTime with dropEase, yoyo without
//     end. So several hammers in a scene fall out of step.
// No hammer set: nothing happens. The loops end with the hammer (or this object's tweens killed).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/tween/Ease.h"

namespace Runner::Core {

class HammerDrop : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> hammer;
  float dropHeightFromNormal = 3.0f;
  float dropTime = 0.5f;
  engine::Ease dropEase = engine::Ease::InSine;
  bool autoStart = true;

  engine::Vector3 _openPosition{0.0f};
  engine::Vector3 _closedPosition{0.0f};
  engine::Vector3 _startScale{1.0f};
  engine::Vector3 _dropScale{1.0f};

  void StartAnimation();
  void Start() override;
};

}  // namespace Runner::Core
