/*
 * Keeps one pool per template and a list of copies waiting for their moment of game time.
 * RetireAfter only queues a copy; the Timers phase hook does the retiring.
 */
#include "gameplay/helper/CopyPools.h"

#include <algorithm>

namespace Farebolt::Helper {

CopyPools::CopyPools(engine::World& world) : world_(world) {
  due_.reserve(16);
  hook_ = world_.AddPhaseHook(engine::FramePhase::Timers, [this] { RetireDue(); });
}

// The hook's lambda captures this, so it must be removed before the object is gone.
CopyPools::~CopyPools() { world_.RemovePhaseHook(hook_); }

CopyPool& CopyPools::Shared(const std::shared_ptr<const engine::Template>& original,
                            engine::di::Container* container, const char* who) {
  // Pools match by template pointer alone, so a later caller's container and name are ignored.
  for (const auto& pool : pools_)
    if (pool->Original() == original) return *pool;
  return *pools_.emplace_back(std::make_unique<CopyPool>(original, container, nullptr, who));
}

void CopyPools::RetireAfter(engine::GameObject& copy, float delay) {
  // Entries of destroyed copies are dropped first, which may spare the list a reallocation.
  if (due_.size() == due_.capacity())
    std::erase_if(due_, [](const Due& d) { return d.copy.Get() == nullptr; });
  due_.push_back({engine::Ref<engine::GameObject>(&copy), world_.GetTime().GameTimePrecise() + delay});
}

void CopyPools::RetireDue() {
  if (due_.empty()) return;
  const double now = world_.GetTime().GameTimePrecise();
  // Retiring calls no one who could add to the list, so it can be walked and trimmed in place.
  std::erase_if(due_, [now](const Due& d) {
    engine::GameObject* copy = d.copy.Get();
    if (!copy) return true;
    if (d.at > now) return false;
    Retire(*copy);
    return true;
  });
}

}  // namespace Farebolt::Helper
