/*
 * Passes the awaitables' calls on to the scheduler, so their header needs only its forward
 * declaration.
 */
#include "engine/routine/RoutineWaits.h"

#include "engine/routine/RoutineScheduler.h"

namespace engine::detail {

bool MayWaitFor(Routine::Handle waiting, RoutineHandle other) {
  return RoutineStep::current.scheduler->MayWaitFor(waiting, other);
}

// Uses the scheduler the wait stored on suspending, not RoutineStep::current.
bool IsRunning(const RoutineScheduler& scheduler, RoutineHandle routine) {
  return scheduler.IsRunning(routine);
}

void SuspendFor(std::coroutine_handle<> leaf, RoutineWaitKind clock, float seconds) {
  RoutineStep::current.scheduler->SuspendFor(leaf, clock, seconds);
}

// The context must outlive the wait, as it is tested each pass.
void SuspendUntil(std::coroutine_handle<> leaf, RoutineCondition condition) {
  RoutineStep::current.scheduler->SuspendUntil(leaf, condition);
}

}  // namespace engine::detail
