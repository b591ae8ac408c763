#pragma once
// Farebolt::Helper::CopyPools: the world's pools shared by every user of one template (the pieces of
// a broken commuter, whichever commuter broke), and copies retired after a delay (the pieces lie
// for a few seconds): each is parked when its time has come, or destroyed when it has no pool.
// Retirement runs in the timers' phase of the frame; a copy destroyed meanwhile is skipped.
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "gameplay/helper/CopyPool.h"

namespace Farebolt::Helper {

class CopyPools : public engine::WorldModule {
 public:
  explicit CopyPools(engine::World& world);
  ~CopyPools() override;

  // The shared pool of `original` (made on first use; copies are injected by `container` then).
  CopyPool& Shared(const std::shared_ptr<const engine::Template>& original, engine::di::Container* container,
                   const char* who);
  // Retire(copy) after `delay` seconds of game time.
  void RetireAfter(engine::GameObject& copy, float delay);

 private:
  struct Due {
    engine::Ref<engine::GameObject> copy;
    double at = 0.0;
  };
  void RetireDue();

  engine::World& world_;
  std::vector<std::unique_ptr<CopyPool>> pools_;
  std::vector<Due> due_;
  engine::World::PhaseHookId hook_ = 0;
};

}  // namespace Farebolt::Helper
