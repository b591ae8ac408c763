#include "gameplay/end/CompartmentSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reactive/Timers.h"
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
  Spawn();
}

void CompartmentSpawner::Spawn() {
  auto* spawn = spawnPoint.Get();
  auto* stop = stopPoint.Get();
  if (!spawn || !stop) return;
  auto* compartment = Helper::SpawnCopyAs<Compartment>(compartmentTemplate, {.position = spawn->Position()},
                                                       _container, "CompartmentSpawner", "Compartment");
  if (!compartment) return;
  _activeCompartment.Reset(compartment);
  const float m = _currentMultiplier;
  compartment->SetMultiplier(m, waitTime);
  // Never below x1, whatever decreaseBy is.
  _currentMultiplier = std::max(1.0f, _currentMultiplier - decreaseBy);
  compartment->GetTransform().SetPosition(spawn->Position());
  engine::Ref<CompartmentSpawner> self(this);
  engine::Ref<Compartment> arriving(compartment);
  GetWorld()
      .Module<engine::TweenManager>()
      .Move(compartment->GetTransform(), stop->Position(), moveTime)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, arriving, m] {
        auto* spawner = self.Get();
        auto* c = arriving.Get();
        if (spawner && c) spawner->Arrived(*c, m);
      });
}

void CompartmentSpawner::Arrived(Compartment& compartment, float multiplier) {
  if (_signalBus)
    _signalBus->Fire(Helper::FareboltSignals::MultiplierChangeSignal{
        .ActiveMultiplier = multiplier, .WaitTime = waitTime, .StartMultiplier = startMultiplier});
  compartment.Reached();
  engine::Ref<CompartmentSpawner> self(this);
  _waitObservable = GetWorld().Module<engine::reactive::Timers>().After(waitTime, [self] {
    if (auto* spawner = self.Get()) spawner->Next();
  });
}

void CompartmentSpawner::Next() {
  if (!_canGoNext) return;
  auto* active = _activeCompartment.Get();
  if (!active) return;
  engine::Ref<CompartmentSpawner> self(this);
  active->PrepareTakeOff([self] {
    auto* spawner = self.Get();
    if (!spawner || !spawner->_canGoNext) return;
    spawner->MoveOutActiveCompartment();
    spawner->Spawn();
  });
}

void CompartmentSpawner::MoveOutActiveCompartment() {
  auto* active = _activeCompartment.Get();
  auto* exit = unspawnPoint.Get();
  if (!active || !exit) return;
  GetWorld()
      .Module<engine::TweenManager>()
      .Move(active->GetTransform(), exit->Position(), moveTime)
      .SetEase(engine::Ease::Linear);
}

void CompartmentSpawner::Stop() {
  _waitObservable.Dispose();
  _canGoNext = false;
}

}  // namespace Farebolt::End
