#include "engine/routine/RoutineWaits.h"

#include "engine/routine/RoutineScheduler.h"

namespace engine::detail {

void SuspendForFrame(Routine::Handle routine) {
  auto& p = routine.promise();
  p.scheduler->WaitFrame(p.slot, routine);
}

void SuspendForGameSeconds(Routine::Handle routine, float seconds) {
  auto& p = routine.promise();
  p.scheduler->WaitGameSeconds(p.slot, routine, seconds);
}

void SuspendForRealSeconds(Routine::Handle routine, float seconds) {
  auto& p = routine.promise();
  p.scheduler->WaitRealSeconds(p.slot, routine, seconds);
}

void SuspendUntil(Routine::Handle routine, bool (*test)(void*), void* context) {
  auto& p = routine.promise();
  p.scheduler->WaitCondition(p.slot, routine, test, context);
}

bool SuspendForRoutine(Routine::Handle routine, RoutineHandle other) {
  auto& p = routine.promise();
  return p.scheduler->WaitRoutine(p.slot, routine, other);
}

}  // namespace engine::detail
