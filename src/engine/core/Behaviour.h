#pragma once
// engine::Behaviour: a component with per-frame steps. The World calls, in creation order:
//   Start        once, before the first Update (and before the first FixedUpdate)
//   FixedUpdate  every fixed step, before the physics of that step
//   Update       every frame
//   LateUpdate   every frame, after tweens
// only while IsActiveAndEnabled(). A behaviour enabled during a step joins from the next step.
// Physics callbacks arrive on every behaviour of both objects of a pair.
#include "engine/core/Component.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  bool HasStarted() const { return started_; }
  Behaviour* AsBehaviour() final { return this; }

  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

 protected:
  void OnLifecycleEnabled() override;
  void OnLifecycleDisabled() override;

 private:
  friend class World;
  friend class BehaviourList;
  bool started_ = false;
  std::uint32_t listIndex_ = UINT32_MAX;
};

}  // namespace engine
