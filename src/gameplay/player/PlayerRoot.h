#pragma once
// Farebolt::Player::PlayerRoot: the object between the player and its model. SetPowerup(true) lifts
// and tilts it to the powered pose (powerUpPos, powerUpRot, 0.5 s tweens, default ease, rotation the
// shortest way) and shows the board at once; SetPowerup(false) brings it back to the zero pose and
// hides the board. Start calls SetPowerup(false). A missing board is simply not shown.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace Farebolt::Player {

class PlayerRoot : public engine::Behaviour {
 public:
  static constexpr float kPoseTime = 0.5f;

  engine::Vector3 powerUpPos{0.0f};
  engine::Vector3 powerUpRot{0.0f};  // Euler degrees
  engine::Ref<engine::GameObject> board;

  void SetPowerup(bool state);

 protected:
  void Start() override;
};

}  // namespace Farebolt::Player
