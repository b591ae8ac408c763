#pragma once
// Farebolt::Player::PlayerPowerup: turns the close-call count into the power bar and runs the
// power-up.
//
// On every onCloseCallUpdate of closeCallSensor (listened to while enabled): _powerProgress =
// count / closeCallToPower (float division), PowerupProgressSignal with it, and at 1 or more the
// power-up starts. StartPowerup() starts it whatever the count.
//
// The power-up, a routine over frames:
//   start  spawnEffect; PowerupStartSignal(powerupDuration); the stored count reset to 0 (silently);
//          time and progress 0; punch and close-call sensors' objects off, the power sensor's on;
//          PlayerAnimation.PowerOn, PlayerRoot.SetPowerup(true), PlayerMover.SetPowerup(true)
//   ride   the frame time is added (first in the start frame) until powerupDuration is reached
//   end    time 0; punch and close-call sensors back on; PowerOff, SetPowerup(false) on root and
//          mover; despawnEffect; PowerupEndSignal; TurnOffPower() 0.25 s of game time later, so the
//          power sensor keeps knocking commuters away a little after the ride.
// It runs to its end whatever happens to the level meanwhile. Missing parts are skipped.
// Needs: the three sensors and the two effects (editor), _anim and _root (injected from the
// children), _mover and _signalBus (injected).
#include "engine/core/Behaviour.h"
#include "engine/core/Listening.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/EventList.h"

namespace Farebolt {
class PlayerMover;
namespace Helper {
class CloseCallSensor;
class PlayerPowerSensor;
}  // namespace Helper
}  // namespace Farebolt

namespace Farebolt::Player {

class PlayerAnimation;
class PlayerPunchSensor;
class PlayerRoot;

class PlayerPowerup : public engine::Behaviour {
 public:
  static constexpr float kPowerAfterEnd = 0.25f;

  engine::Ref<Helper::CloseCallSensor> closeCallSensor;
  engine::Ref<PlayerPunchSensor> punchSensor;
  engine::Ref<Helper::PlayerPowerSensor> powerSensor;
  engine::Ref<engine::render::ParticleSystem> spawnEffect;
  engine::Ref<engine::render::ParticleSystem> despawnEffect;
  engine::Ref<PlayerAnimation> _anim;
  engine::Ref<PlayerRoot> _root;
  engine::signals::SignalBus* _signalBus = nullptr;
  engine::Ref<PlayerMover> _mover;
  int closeCallToPower = 3;
  // closeCallToPower divides the count: 0 or less would fill the bar at once (or never), so such a
  // value is refused (an error naming the object; the default is used) and the linter reports it.
  static constexpr int kDefaultCloseCallToPower = 3;
  static constexpr int kMaxCloseCallToPower = 1000;
  static bool ValidCloseCallToPower(int value) { return value >= 1 && value <= kMaxCloseCallToPower; }
  float powerupDuration = 5.0f;
  float _currentPowerupTime = 0.0f;
  float _powerProgress = 0.0f;

  void StartPowerup();
  void TurnOffPower();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCloseCallUpdate();
  engine::Routine PowerupRoutine();
  void BeginRide();
  void EndRide();
  void SetPowered(bool on);

  engine::Listening listening_;  // to the close-call sensor's onCloseCallUpdate
};

}  // namespace Farebolt::Player
