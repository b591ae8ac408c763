// Behaviour's routine operations. They live with the routines rather than in core: core only
// declares them, so that the scheduler is the one place that knows how routines run.
#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (routinesClosed_ || !IsAlive()) {
    throw std::logic_error("StartRoutine on '" + Name() +
                           "': the behaviour is destroyed; start routines only on live behaviours");
  }
  if (!GetGameObject().ActiveInHierarchy()) {
    throw std::logic_error("StartRoutine on '" + Name() +
                           "': its object is inactive, and routines only run on active objects; activate it "
                           "first or start the routine on a behaviour of an active object");
  }
  return GetWorld().Module<RoutineScheduler>().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle routine) {
  auto* scheduler = GetWorld().FindModule<RoutineScheduler>();
  if (!scheduler || !scheduler->IsRunning(routine)) return;
  Behaviour* owner = scheduler->OwnerOf(routine);
  if (!owner) return;  // its behaviour went away while it ran; it is ending already
  if (owner != this) {
    throw std::logic_error("StopRoutine on '" + Name() +
                           "': that routine was started on another behaviour; stop it through that one");
  }
  scheduler->Stop(routine);
}

void Behaviour::StopAllRoutines() {
  if (firstRoutine_ == UINT32_MAX) return;
  if (auto* scheduler = GetWorld().FindModule<RoutineScheduler>()) scheduler->StopAll(*this);
}

}  // namespace engine
