#pragma once
// Farebolt::Helper::PlayerPowerSensor: the power-up's trigger on the character. Every "Obstacle"
// with a ResourceDrop that enters is knocked away: its onSatisfied is raised (the commuter reacts),
// +5 to the run score and the popup "+5" above it. Obstacles without a ResourceDrop pass untouched
// (and still fail the level on contact). Its object is on only during the power-up and a quarter
// second after (PlayerPowerup switches it).
// Needs: _storageManager and _signalBus (injected); without them no points or popup.
#include "engine/core/Behaviour.h"
#include "engine/signals/SignalBus.h"

namespace Qorvex {
class StorageManager;
}

namespace Farebolt::Helper {

class PlayerPowerSensor : public engine::Behaviour {
 public:
  static constexpr int kPoints = 5;

  Qorvex::StorageManager* _storageManager = nullptr;
  engine::signals::SignalBus* _signalBus = nullptr;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Farebolt::Helper
