/*
 * Subscribes a reaction to its drop's onSatisfied for as long as the component is enabled, with
 * OnResourceDrop as the hook for derived classes.
 */
#include "gameplay/stack/ResourceDropBase.h"

#include "engine/core/GameObject.h"

namespace Farebolt::Helper {

void ResourceDropBase::Awake() {
  if (!resourceDrop) resourceDrop = GetGameObject().GetComponent<Qorvex::Runner::ResourceDrop>();
}

void ResourceDropBase::OnEnable() {
  Qorvex::Runner::ResourceDrop* drop = resourceDrop.Get();
  if (!drop) return;
  // Remembered separately because resourceDrop is public and may be reassigned before OnDisable,
  // which must unsubscribe from the same drop.
  listened_ = drop;
  listener_ = drop->onSatisfied.Add([this] { OnResourceDrop(); });
}

void ResourceDropBase::OnDisable() {
  if (Qorvex::Runner::ResourceDrop* drop = listened_.Get()) drop->onSatisfied.Remove(listener_);
  listened_ = nullptr;
  listener_ = 0;
}

}  // namespace Farebolt::Helper
