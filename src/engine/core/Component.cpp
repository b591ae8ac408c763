/*
 * Turns the flags of a component and its object into lifecycle calls. RefreshLifecycle compares
 * the wanted state with onEnableCalled_ and acts only on a difference, so calling it again is
 * harmless. Each flag is changed before the callback it belongs to, which keeps a nested refresh
 * from repeating that callback.
 */
#include "engine/core/Component.h"

#include "engine/core/BlockPool.h"
#include "engine/core/Fault.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void* Component::operator new(std::size_t size) { return BlockPool::Allocate(size); }

void Component::operator delete(void* block, std::size_t size) noexcept { BlockPool::Release(block, size); }

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }
World& Component::GetWorld() const { return gameObject_->GetWorld(); }
const std::string& Component::Name() const { return gameObject_->Name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before attachment only the flag is kept; GameObject::Attach runs the refresh.
  if (gameObject_) RefreshLifecycle();
}

void Component::RefreshLifecycle() {
  if (destroyed_ || !gameObject_) return;
  const GameObject& go = *gameObject_;
  if (go.IsLive() && go.ActiveInHierarchy() && !awoken_) {
    awoken_ = true;
    ContainFault(*this, "Awake", [this] { Awake(); });
    if (destroyed_) return;
  }
  // Computed after Awake, which may have disabled this component or deactivated its object.
  const bool want = go.IsLive() && go.ActiveInHierarchy() && enabled_ && awoken_;
  if (want && !onEnableCalled_) {
    onEnableCalled_ = true;
    // Paired with the decrement in RunDisable; both move together with onEnableCalled_.
    if (AsBehaviour()) ++gameObject_->activeBehaviours_;
    OnLifecycleEnabled();
    ContainFault(*this, "OnEnable", [this] { OnEnable(); });
  } else if (!want && onEnableCalled_) {
    RunDisable();
  }
}

void Component::RunDisable() {
  onEnableCalled_ = false;
  if (AsBehaviour()) --gameObject_->activeBehaviours_;
  OnLifecycleDisabled();
  ContainFault(*this, "OnDisable", [this] { OnDisable(); });
}

}  // namespace engine
