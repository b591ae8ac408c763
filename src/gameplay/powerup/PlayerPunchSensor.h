#pragma once
// Farebolt::Player::PlayerPunchSensor: the trigger ahead of the character that spends gloves on
// commuters. When an "Obstacle" with a ResourceDrop enters and the holder (PlayerResource, handed
// over by PlayerResourceBase::Init) carries at least its MaxDrop of its resource, the holder throws
// MaxDrop gloves at the commuter's position. Each glove that lands raises the commuter's onSatisfied
// (it reacts), adds 5 to the run score and fires the popup "+5" above where the commuter is then.
// A glove landing after its commuter is gone (a reaction that destroyed it) still scores and shows
// its popup, at the commuter's last known place: the glove was spent all the same.
// With too few gloves nothing happens and the commuter stays deadly. Off during the power-up.
// Needs: the holder to be a PlayerResource; _storageManager and _signalBus (injected).
#include "engine/signals/SignalBus.h"
#include "runner/resources/ResourceSensorBase.h"

namespace Qorvex {
class StorageManager;
}

namespace Farebolt::Player {

class PlayerPunchSensor : public Qorvex::Runner::ResourceSensorBase {
 public:
  static constexpr int kPoints = 5;

  Qorvex::StorageManager* _storageManager = nullptr;
  engine::signals::SignalBus* _signalBus = nullptr;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Farebolt::Player
