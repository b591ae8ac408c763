#include "engine/core/Behaviour.h"

#include "engine/core/BehaviourList.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::OnLifecycleEnabled() { GetWorld().RegisterBehaviour(*this); }

void Behaviour::OnLifecycleDisabled() { GetWorld().UnregisterBehaviour(*this); }

void Behaviour::OnObjectDeactivated() { StopAllRoutines(); }

void Behaviour::OnLifecycleDestroyed() {
  routinesClosed_ = true;
  StopAllRoutines();
  CancelInvoke();
}

// Calling an empty step on every behaviour every frame would be most of the cost of a frame, so the
// World lists a behaviour only for the steps its type overrides. GCC can name the final overrider
// of a virtual function for an object (its bound member-function extension); other compilers get
// every step, which is correct, only slower.
std::uint8_t Behaviour::OverriddenSteps() {
  if (stepsKnown_) return steps_;
  stepsKnown_ = true;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
  using Fn = void (*)(Behaviour*);
  const auto bit = [](bool overridden, int lane) {
    return overridden ? std::uint8_t(1u << lane) : std::uint8_t(0);
  };
  steps_ =
      bit((Fn)(this->*(&Behaviour::Update)) != (Fn)(&Behaviour::Update), BehaviourList::kUpdate) |
      bit((Fn)(this->*(&Behaviour::LateUpdate)) != (Fn)(&Behaviour::LateUpdate), BehaviourList::kLateUpdate) |
      bit((Fn)(this->*(&Behaviour::FixedUpdate)) != (Fn)(&Behaviour::FixedUpdate),
          BehaviourList::kFixedUpdate);
#pragma GCC diagnostic pop
#else
  steps_ = (1u << BehaviourList::kUpdate) | (1u << BehaviourList::kLateUpdate) |
           (1u << BehaviourList::kFixedUpdate);
#endif
  return steps_;
}

// ---------------------------------------------------------------- delayed calls

void Behaviour::ScheduleInvoke(InvokeMethod method, float delay, float rate) {
  if (routinesClosed_) return;  // being destroyed: the call could never run
  mayHaveInvokes_ = true;
  GetWorld().Module<InvokeScheduler>().Schedule(*this, method, delay, rate);
}

void Behaviour::CancelInvokes(InvokeMethod method) {
  if (!mayHaveInvokes_) return;
  if (auto* scheduler = GetWorld().FindModule<InvokeScheduler>()) scheduler->Cancel(*this, method);
}

void Behaviour::CancelInvoke() {
  if (!mayHaveInvokes_) return;
  if (auto* scheduler = GetWorld().FindModule<InvokeScheduler>()) scheduler->CancelAll(*this);
}

bool Behaviour::HasInvokes(InvokeMethod method) const {
  if (!mayHaveInvokes_) return false;
  const auto* scheduler = GetWorld().FindModule<InvokeScheduler>();
  return scheduler && scheduler->IsPending(*this, method);
}

bool Behaviour::IsInvoking() const {
  if (!mayHaveInvokes_) return false;
  const auto* scheduler = GetWorld().FindModule<InvokeScheduler>();
  return scheduler && scheduler->IsPending(*this);
}

}  // namespace engine
