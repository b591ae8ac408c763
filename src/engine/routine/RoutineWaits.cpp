#include "engine/routine/RoutineWaits.h"

#include "engine/routine/RoutineScheduler.h"

namespace engine::detail {

bool MayWaitFor(Routine::Handle waiting, RoutineHandle other) {
  return waiting.promise().scheduler->MayWaitFor(waiting, other);
}

bool IsRunning(const RoutineScheduler& scheduler, RoutineHandle routine) {
  return scheduler.IsRunning(routine);
}

} // namespace engine::detail
