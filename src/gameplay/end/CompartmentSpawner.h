#pragma once
// Farebolt::End::CompartmentSpawner: the train at the end of the path. From the start compartments
// pull in one after another (copies of compartmentTemplate, spawnPoint -> stopPoint over moveTime,
// linear), each with a multiplier one decreaseBy lower than the last, never below 1. On arrival:
// MultiplierChangeSignal, Reached(), and a waitTime timer whose end calls Next(): the doors close and
// then the compartment leaves for unspawnPoint while the next pulls in. Stop() (the character
// reached the end) drops the pending timer and ends the cycle: the compartment at or arriving at the
// platform stays until the player controller closes it and sends it away
// (MoveOutActiveCompartment). Compartments are never destroyed; they park at unspawnPoint.
// Copies are injected by the scene's container, so they get the sound manager.
// Parked compartments are reused: once two stand parked, the one parked first is the next to pull
// in (its doors closed, its lights off, a new label), so one always stands at the exit and a level
// holds at most four, however long it runs. Two spare copies are made, parked out of sight, at the
// start: the second and third compartments pull in without a copy being made in play.
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/signals/SignalBus.h"
#include "gameplay/end/Compartment.h"
#include "gameplay/helper/CopyPool.h"

namespace engine::di {
class Container;
}

namespace Farebolt::End {

class CompartmentSpawner : public engine::Behaviour {
 public:
  engine::signals::SignalBus* _signalBus = nullptr;
  std::shared_ptr<const engine::Template> compartmentTemplate;  // its root carries a Compartment
  engine::Ref<engine::Transform> spawnPoint;
  engine::Ref<engine::Transform> unspawnPoint;
  engine::Ref<engine::Transform> stopPoint;
  float waitTime = 5.0f;
  float moveTime = 1.0f;
  float startMultiplier = 5.0f;
  // The multiplier scales the score into a whole number: outside 1..kMaxMultiplier (or not a number)
  // it is refused (an error naming the object; the default is used) and the linter reports it.
  static constexpr float kDefaultMultiplier = 5.0f;
  static constexpr float kMaxMultiplier = 1000.0f;
  static bool ValidMultiplier(float value) { return value >= 1.0f && value <= kMaxMultiplier; }
  float decreaseBy = 1.0f;
  float _currentMultiplier = 0.0f;
  engine::Ref<Compartment> _activeCompartment;
  // The pending wait of the compartment at the platform, counted by the spawner's own Update (a
  // timer made on every arrival would allocate in play); Dispose drops it.
  struct PendingWait {
    double endsAt = 0.0;  // game time
    bool active = false;
    void Dispose() { active = false; }
    bool IsActive() const { return active; }
  };
  PendingWait _waitObservable;
  bool _canGoNext = true;

  void Construct(engine::di::Container& container) { _container = &container; }
  Compartment* ActiveCompartment() const { return _activeCompartment.Get(); }
  // Compartments copied so far (spares included).
  int CopiedCount() const { return pool_ ? pool_->MadeCount() : 0; }
  void Next();
  void MoveOutActiveCompartment();
  void Stop();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::di::Container* _container = nullptr;
  static constexpr int kKeptParked = 1;  // always standing at the exit
  static constexpr int kSpares = 2;
  void Spawn();
  Compartment* NextCompartment();
  void Arrived(Compartment& compartment, float multiplier);
  std::unique_ptr<Helper::CopyPool> pool_;
  std::vector<engine::Ref<Compartment>> parked_;  // at the exit, the first parked first
};

}  // namespace Farebolt::End
