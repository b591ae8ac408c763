#pragma once
// Farebolt::Obstacles::ObstacleGate: two doors that swing between blocking and open every swapDelay
// seconds, from a first moment drawn in [swapDelay / 3, swapDelay], behind an AlertIndicator.
//
// - CloseGate: the doors' colliders on at once, inactive colour, doors to their "open" rotations (the
//   names are the authoring tool's: they are the rotations of the closed gate), blink.
// - OpenGate: active colour; doors to their "close" rotations, colliders off once the right door has
//   swung, blink. The doors are deadly until fully open and again as soon as they start to close.
// - Blink: Alert((swapDelay - _alertDelay) x 0.25, 4, _alertDelay), _alertDelay = swapDelay x 0.66.
// Without doorLeft the gate only switches its colours.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace Farebolt::Helper {
class AlertIndicator;
}

namespace Farebolt::Obstacles {

class ObstacleGate : public engine::Behaviour {
 public:
  static constexpr float kSwingTime = 0.5f;
  static constexpr float kAlertShare = 0.66f;

  engine::Ref<engine::Transform> doorLeft;
  engine::Ref<engine::Transform> doorRight;
  float swapDelay = 3.0f;
  engine::Vector3 doorLeftOpenRotation{0.0f};
  engine::Vector3 doorRightOpenRotation{0.0f};
  engine::Vector3 doorLeftCloseRotation{0.0f};
  engine::Vector3 doorRightCloseRotation{0.0f};
  engine::Ref<Helper::AlertIndicator> alertIndicator;
  float _alertDelay = 0.0f;
  bool _open = false;

  void SwapState();
  void CloseGate();
  void OpenGate();
  bool IsOpen() const { return _open; }

 protected:
  void Start() override;

 private:
  void SetDoorColliders(bool enabled);
  void Blink();
};

}  // namespace Farebolt::Obstacles
