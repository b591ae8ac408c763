#pragma once
// Farebolt::Helper::ResourceDropBase: how an obstacle reacts once its ResourceDrop is satisfied (a
// glove landed, the power-up knocked it, the character touched it in a fail). While enabled,
// OnResourceDrop listens to resourceDrop's onSatisfied; the base reaction does nothing. Derived
// reactions: ResourceDropDestroy, ResourceDropFracture, ResourceDropRagdoll.
// `resourceDrop` left empty is filled from this object when it wakes; without one nothing listens.
#include "engine/core/Behaviour.h"
#include "engine/core/Listening.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventList.h"
#include "runner/resources/ResourceDrop.h"

namespace Farebolt::Helper {

class ResourceDropBase : public engine::Behaviour {
 public:
  engine::Ref<Qorvex::Runner::ResourceDrop> resourceDrop;

  virtual void OnResourceDrop() {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Listening listening_;  // to the drop's onSatisfied
};

}  // namespace Farebolt::Helper
