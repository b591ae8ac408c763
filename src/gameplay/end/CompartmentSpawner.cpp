/*
 * Keeps an endless line of compartments coming to the stop, each worth less than the one before.
 * Spawn sends one in, and its arrival announces the multiplier, opens the doors and sets a
 * deadline that Update watches. When that passes, Next has the doors closed, and the door callback
 * moves the old compartment out and spawns the following one. Compartments that have left are
 * parked and reused, so the pool is asked for a copy only while too few are parked. Stop breaks
 * the cycle by dropping the deadline and clearing _canGoNext.
 */
#include "gameplay/end/CompartmentSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "framework/signals/FareboltSignals.h"
#include "gameplay/helper/SpawnCopy.h"

namespace Farebolt::End {

void CompartmentSpawner::Start() {
  if (!ValidMultiplier(startMultiplier)) {
    engine::Log::Error("CompartmentSpawner '{}': startMultiplier must be from 1 to {}, not {}; {} is used",
                       GetGameObject().Name(), kMaxMultiplier, startMultiplier, kDefaultMultiplier);
    startMultiplier = kDefaultMultiplier;
  }
  _currentMultiplier = startMultiplier;
  pool_ = std::make_unique<Helper::CopyPool>(compartmentTemplate, _container, this, "CompartmentSpawner");
  parked_.reserve(kKeptParked + 2);
  Spawn();
  if (compartmentTemplate && compartmentTemplate->Original()) pool_->Reserve(kSpares);
}

// Entries whose object has been destroyed are dropped first, so the count covers live compartments
// only. The one parked longest is reused, and only when more than kKeptParked are waiting: with a
// limit of 1, the second to park releases the first.
Compartment* CompartmentSpawner::NextCompartment() {
  std::erase_if(parked_, [](const engine::Ref<Compartment>& c) { return c.Get() == nullptr; });
  if (static_cast<int>(parked_.size()) > kKeptParked) {
    Compartment* reused = parked_.front().Get();
    parked_.erase(parked_.begin());
    return reused;
  }
  if (!pool_) return nullptr;
  // spawnPoint is not checked here, because Spawn returns before calling this when the point is
  // missing.
  engine::GameObject* copy = pool_->Take(spawnPoint.Get()->Position(), std::nullopt);
  if (!copy) return nullptr;
  return static_cast<Compartment*>(Helper::RequireComponent(*copy, copy->GetComponent<Compartment>(),
                                                            "CompartmentSpawner", "Compartment"));
}

void CompartmentSpawner::Spawn() {
  auto* spawn = spawnPoint.Get();
  auto* stop = stopPoint.Get();
  if (!spawn || !stop) return;
  Compartment* compartment = NextCompartment();
  if (!compartment) return;
  _activeCompartment.Reset(compartment);
  const float m = _currentMultiplier;
  // The compartment gets the current value and the reduced one is kept for its successor. Starting
  // at 2 with decreaseBy 0.4, the line reads 2, 1.6, 1.2 and then stays at 1, since 0.8 is raised
  // to the floor.
  compartment->SetMultiplier(m, waitTime);
  // Never below x1, whatever decreaseBy is.
  _currentMultiplier = std::max(1.0f, _currentMultiplier - decreaseBy);
  // A reused compartment still stands where it was parked, so it has to be put back at the start
  // before the move begins.
  compartment->GetTransform().SetPosition(spawn->Position());
  // Two plain words of capture: the callback fits in the tween's own storage. The multiplier it
  // arrives with is the one it was given.
  const engine::Handle self = GetHandle();
  const engine::Handle arriving = compartment->GetHandle();
  GetWorld()
      .Module<engine::TweenManager>()
      .Move(compartment->GetTransform(), stop->Position(), moveTime)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, arriving] {
        auto* spawner = static_cast<CompartmentSpawner*>(engine::Object::Resolve(self));
        auto* c = static_cast<Compartment*>(engine::Object::Resolve(arriving));
        // Either object may be destroyed while the tween runs; its handle then resolves to null
        // and the arrival is dropped.
        if (spawner && c) spawner->Arrived(*c, c->Multiplier());
      });
}

void CompartmentSpawner::Arrived(Compartment& compartment, float multiplier) {
  if (_signalBus)
    _signalBus->Fire(Helper::FareboltSignals::MultiplierChangeSignal{
        .ActiveMultiplier = multiplier, .WaitTime = waitTime, .StartMultiplier = startMultiplier});
  compartment.Reached();
  // The wait counts from arrival, when the doors only begin to open, so the time the doors take is
  // part of waitTime and not added to it.
  _waitObservable = {.endsAt = GetWorld().GetTime().GameTimePrecise() + waitTime, .active = true};
}

void CompartmentSpawner::Update() {
  if (!_waitObservable.active || GetWorld().GetTime().GameTimePrecise() < _waitObservable.endsAt) return;
  // Cleared before Next, so one arrival leads to one departure and later frames do not ask again
  // while the doors are closing.
  _waitObservable.active = false;
  Next();
}

void CompartmentSpawner::Next() {
  if (!_canGoNext) return;
  auto* active = _activeCompartment.Get();
  if (!active) return;
  engine::Ref<CompartmentSpawner> self(this);
  active->PrepareTakeOff([self] {
    auto* spawner = self.Get();
    // Checked a second time because Stop may be called while the doors are closing; the
    // compartment then stays at the platform with its doors shut.
    if (!spawner || !spawner->_canGoNext) return;
    // The move out has to come first: Spawn replaces _activeCompartment, and the reverse order
    // would send the new compartment away.
    spawner->MoveOutActiveCompartment();
    spawner->Spawn();
  });
}

void CompartmentSpawner::MoveOutActiveCompartment() {
  auto* active = _activeCompartment.Get();
  auto* exit = unspawnPoint.Get();
  if (!active || !exit) return;
  // Two plain words of capture: the callback fits in the tween's own storage.
  const engine::Handle self = GetHandle();
  const engine::Handle leaving = active->GetHandle();
  GetWorld()
      .Module<engine::TweenManager>()
      .Move(active->GetTransform(), exit->Position(), moveTime)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, leaving] {
        auto* spawner = static_cast<CompartmentSpawner*>(engine::Object::Resolve(self));
        auto* parked = static_cast<Compartment*>(engine::Object::Resolve(leaving));
        // The active compartment must not be parked, or NextCompartment could hand it out again
        // while it is in use.
        if (spawner && parked && parked != spawner->_activeCompartment.Get())
          spawner->parked_.emplace_back(parked);
      });
}

// A compartment still on its way in is not halted. It arrives, opens and sets a new deadline, but
// Next then returns at once, so it stays at the stop.
void CompartmentSpawner::Stop() {
  _waitObservable.Dispose();
  _canGoNext = false;
}

}  // namespace Farebolt::End
