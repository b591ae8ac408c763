#include "engine/routine/RoutineWaits.h"

#include "engine/routine/RoutineScheduler.h"

namespace engine::detail {

bool SuspendForRoutine(Routine::Handle routine, RoutineHandle other) {
  return routine.promise().scheduler->WaitRoutine(routine, other);
}

} // namespace engine::detail
