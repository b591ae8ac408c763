#pragma once
// engine::render::ParticleSimulation: the world module that steps every enabled particle system
// once a frame, in the PreRender phase (after LateUpdate has placed the emitters, before drawing),
// by the scaled frame time, in creation order (a fixed order whatever the order they were enabled in).
// Systems register themselves while enabled; nothing else needs to call Add or Remove.
#include <cstddef>
#include <vector>

#include "engine/core/World.h"

namespace engine::render {

class ParticleSystem;

class ParticleSimulation final : public WorldModule {
 public:
  explicit ParticleSimulation(World& world);
  ~ParticleSimulation() override;
  ParticleSimulation(const ParticleSimulation&) = delete;
  ParticleSimulation& operator=(const ParticleSimulation&) = delete;

  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  std::size_t Count() const { return systems_.size(); }

  // The frame's PreRender phase calls this.
  void Step(float dt);

 private:
  World& world_;
  World::PhaseHookId hook_;
  // Raw pointers are safe: a system leaves in OnDisable, which runs before it is destroyed.
  std::vector<ParticleSystem*> systems_;
  std::vector<ParticleSystem*> finished_;  // stop actions run after the pass, not inside it
  bool stepping_ = false;
  bool holes_ = false;
};

}  // namespace engine::render
