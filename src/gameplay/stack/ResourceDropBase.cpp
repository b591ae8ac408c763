/*
 * Ties a reaction to its drop while the behaviour is enabled: waking finds the drop, enabling
 * subscribes and disabling unsubscribes.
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
  // The lambda calls the virtual method, so a derived reaction runs.
  listening_.Listen(*drop, drop->onSatisfied, [this] { OnResourceDrop(); });
}

void ResourceDropBase::OnDisable() { listening_.Reset(); }

}  // namespace Farebolt::Helper
