/*
 * Passes the queue's wait and move calls on to the animation, or does nothing without one.
 */
#include "gameplay/obstacles/WaitingNpc.h"

namespace Farebolt::Helper {

void WaitingNpc::OnWait() {
  if (auto* a = _animation.Get()) a->Idle();
}
void WaitingNpc::OnMove() {
  if (auto* a = _animation.Get()) a->Run();
}

}  // namespace Farebolt::Helper
