/*
 * Maps the moments of two kinds of commuter, those a spawner moves and those in a queue, onto the
 * same idle and run clips.
 */
#include "gameplay/obstacles/NpcMoveable.h"

#include "gameplay/obstacles/WaitingNpc.h"

namespace Farebolt::Helper {

void NpcMoveable::OnSpawn() {
  if (auto* a = animation.Get()) a->Idle();
}
void NpcMoveable::StartMove() {
  if (auto* a = animation.Get()) a->Run();
}
void NpcMoveable::OnPause() {
  if (auto* a = animation.Get()) a->Idle();
}

void WaitingNpc::OnWait() {
  if (auto* a = _animation.Get()) a->Idle();
}
void WaitingNpc::OnMove() {
  if (auto* a = _animation.Get()) a->Run();
}

}  // namespace Farebolt::Helper
