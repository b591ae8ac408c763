/*
 * Turns the spawner's calls into idle and run clips, doing nothing when there is no animation.
 */
#include "gameplay/obstacles/NpcMoveable.h"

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

}  // namespace Farebolt::Helper
