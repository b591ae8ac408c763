#include "engine/render/ParticleSimulation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace engine::render {

ParticleSimulation::ParticleSimulation(World& world)
    : world_(world),
      hook_(world.AddPhaseHook(FramePhase::PreRender, [this] { Step(world_.GetTime().DeltaTime()); })) {}

ParticleSimulation::~ParticleSimulation() { world_.RemovePhaseHook(hook_); }

void ParticleSimulation::Add(ParticleSystem& system) {
  // Kept in creation order, so the frame's order does not depend on enable order.
  auto at = std::lower_bound(
      systems_.begin(), systems_.end(), &system,
      [](const ParticleSystem* a, const ParticleSystem* b) { return a && a->Sequence() < b->Sequence(); });
  systems_.insert(at, &system);
}

void ParticleSimulation::Remove(ParticleSystem& system) {
  auto it = std::find(systems_.begin(), systems_.end(), &system);
  if (it == systems_.end()) return;
  if (stepping_) {
    *it = nullptr;  // we are walking the list: compact after the pass
    holes_ = true;
  } else {
    systems_.erase(it);
  }
  std::replace(finished_.begin(), finished_.end(), &system, static_cast<ParticleSystem*>(nullptr));
}

void ParticleSimulation::Step(float dt) {
  stepping_ = true;
  finished_.clear();
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    ParticleSystem* system = systems_[i];
    if (!system) continue;
    system->Simulate(dt);
    if (system->TakeStopAction()) finished_.push_back(system);
  }
  stepping_ = false;
  if (holes_) {
    std::erase(systems_, nullptr);
    holes_ = false;
  }
  // Disabling one object may disable another system in the list (a child): Remove clears it here.
  for (std::size_t i = 0; i < finished_.size(); ++i) {
    ParticleSystem* system = finished_[i];
    if (!system) continue;
    GameObject& object = system->GetGameObject();
    if (system->stopAction == ParticleStopAction::Destroy) {
      world_.Destroy(object);
    } else {
      object.SetActive(false);
    }
  }
  finished_.clear();
}

}  // namespace engine::render
