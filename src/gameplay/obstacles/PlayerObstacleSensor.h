#pragma once
// Farebolt::PlayerObstacleSensor: the one thing that fails a level. In every physics step in which
// its solid collider touches a body whose object is tagged "Obstacle", while it can still sense: the
// character reacts to the hit, the obstacle's ResourceDrop (if any) raises onSatisfied, and
// LevelFailSignal is fired. Hearing LevelFailSignal (its own or anyone's) ends the sensing, so a
// level fails once.
// The reaction: the character's knocked clip plays (PlayerAnimation::Knocked, staggering back) and,
// when it is over, the ragdoll goes dead and is thrown back (-10 x this object's forward at the
// hit) and falls. Without a knocked clip (or a PlayerAnimation on this object or below it, as on a
// bonus run's runner) the ragdoll takes over at once.
// Derives from the runner kit's sensor base so that the player's resource holder registers it.
// Needs the bus and the ragdoll (injected); without a bus it never fails the level.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "gameplay/obstacles/PlayerRagdoll.h"
#include "gameplay/player/PlayerAnimation.h"
#include "runner/resources/ResourceSensorBase.h"

namespace Farebolt {

class PlayerObstacleSensor : public Qorvex::Runner::ResourceSensorBase {
 public:
  static constexpr float kThrowBack = 10.0f;

  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  engine::Ref<Qorvex::PlayerRagdoll> _ragdoll;
  bool _canSense = true;

  void OnCollisionStay(const engine::Collision& collision) override;
  void StopSensing() { _canSense = false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fall(engine::Vector3 push);
  engine::Routine FallAfter(float seconds, engine::Vector3 push);
};

}  // namespace Farebolt
