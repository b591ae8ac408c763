#pragma once
// engine::Behaviour: a component with per-frame steps. The World calls, in creation order:
//   Start        once, before the first Update (and before the first FixedUpdate)
//   FixedUpdate  every fixed step, before the physics of that step
//   Update       every frame
//   LateUpdate   every frame, after tweens
// only while IsActiveAndEnabled(). A behaviour enabled during a step joins from the next step.
// Physics callbacks arrive on every behaviour of both objects of a pair.
//
// Routines (engine/routine/RoutineScheduler.h): StartRoutine runs the routine's first step at once,
// up to its first wait, then resumes it once per frame after Update. A routine ends when it returns,
// when it is stopped, when this behaviour is destroyed, and when its object is destroyed or leaves the
// active hierarchy. Disabling the behaviour alone does NOT stop its routines (common engines behave
// the same way, and game code relies on it); stop them yourself in OnDisable if you need that.
//
// Delayed calls (engine/core/InvokeScheduler.h): Invoke and InvokeRepeating call one of this
// behaviour's own operations, named by its member-function pointer, after a delay in game time (the
// time scale applies). They keep running while the behaviour is disabled or its object inactive and
// end only when cancelled or when the behaviour is destroyed.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineWaits.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  // An operation of the behaviour as the delayed-call scheduler stores it.
  using InvokeMethod = void (Behaviour::*)();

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

  // ---- routines ----
  // Throws std::logic_error when the object is inactive or destroyed, or the routine is empty.
  RoutineHandle StartRoutine(Routine routine);
  // Stops a routine started on this behaviour; one that already ended is ignored. A routine that
  // stops itself runs on to its next wait and never resumes after it.
  void StopRoutine(RoutineHandle routine);
  void StopAllRoutines();

  // ---- delayed and repeated calls ----
  template <class T>
  void Invoke(void (T::*method)(), float delay) {
    ScheduleInvoke(EraseMethod(method), delay, 0.0f);
  }
  // First call after `delay`, then every `rate` seconds (at most one call per frame; a late call is
  // made up in the following frames). Throws std::invalid_argument unless rate > 0.
  template <class T>
  void InvokeRepeating(void (T::*method)(), float delay, float rate) {
    if (!(rate > 0.0f)) {
      throw std::invalid_argument("InvokeRepeating on '" + Name() + "': rate must be > 0 (got " +
                                  std::to_string(rate) + "); use Invoke for a single delayed call");
    }
    ScheduleInvoke(EraseMethod(method), delay, rate);
  }
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    CancelInvokes(EraseMethod(method));
  }
  void CancelInvoke();
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    return HasInvokes(EraseMethod(method));
  }
  bool IsInvoking() const;

 protected:
  void OnLifecycleEnabled() override;
  void OnLifecycleDisabled() override;
  void OnObjectDeactivated() override;
  void OnLifecycleDestroyed() override;

 private:
  friend class World;
  friend class BehaviourList;
  friend class RoutineScheduler;

  template <class T>
  InvokeMethod EraseMethod(void (T::*method)()) const {
    static_assert(std::is_base_of_v<Behaviour, T>,
                  "Invoke needs an operation of a class derived from Behaviour");
    if (dynamic_cast<const T*>(this) == nullptr) {
      throw std::logic_error("Invoke on '" + Name() + "': the operation belongs to " + typeid(T).name() +
                             ", which this behaviour is not; invoke it on a behaviour of that type");
    }
    return static_cast<InvokeMethod>(method);
  }
  void ScheduleInvoke(InvokeMethod method, float delay, float rate);
  void CancelInvokes(InvokeMethod method);
  bool HasInvokes(InvokeMethod method) const;

  // Bits of the per-frame steps this behaviour's type overrides (see World::RegisterBehaviour).
  std::uint8_t OverriddenSteps();

  bool started_ = false;
  bool stepsKnown_ = false;
  std::uint8_t steps_ = 0;
  bool routinesClosed_ = false;  // torn down: nothing may be scheduled on it any more
  bool mayHaveInvokes_ = false;
  std::uint32_t listIndex_[3] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};  // one per BehaviourList lane
  std::uint32_t firstRoutine_ = UINT32_MAX;  // the scheduler's list of this behaviour's routines
};

}  // namespace engine
