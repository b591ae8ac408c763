/*
 * Runs a queue as a countdown in Update that starts one coroutine per advance. Start fills _npcs
 * with commuters in queue order, and CR_Advance takes the first entry off and sends the rest to
 * the place matching their new index. _insideRoutine ties the two together: while it is set,
 * Update neither counts nor starts a second advance. The walks are tweens that finish through
 * callbacks, outside the coroutine.
 */
#include "gameplay/obstacles/GateQueue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineWaits.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/helper/SpawnCopy.h"
#include "gameplay/obstacles/Walking.h"

namespace Farebolt::Helper {

void GateQueue::Start() {
  _currentTimer = gateTimer;
  for (std::size_t i = 0; i < waitingQueue.size(); ++i) {
    auto* place = waitingQueue[i].Get();
    if (!place) continue;
    engine::InstantiateOptions options{.parent = &GetTransform(),
                                       .position = place->Position(),
                                       .rotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)};
    auto* npc = SpawnCopyAs<WaitingNpc>(waitingNpcTemplate, options, _container, "GateQueue", "WaitingNpc");
    if (!npc) continue;
    npc->OnWait();
    npc->SetIndex(static_cast<int>(i));
    _npcs.emplace_back(npc);
  }
  if (offscreens.empty())
    engine::Log::Warning(
        "GateQueue on '{}': no exits in 'offscreens'; the front commuter will stay at the gate", Name());
}

void GateQueue::Update() {
  if (!_active || _insideRoutine) return;
  _currentTimer -= GetWorld().GetTime().DeltaTime();
  if (_currentTimer >= 0.0f) return;
  // With five commuters and a gateTimer of 3 s, the advance lasts 0.2 + 4 x 0.2 = 1 s, so the next
  // front commuter leaves about 4 s later.
  _currentTimer = gateTimer;
  StartRoutine(CR_Advance());
}

// At speed 5 a place 10 units from the queue takes 2 s to reach, however near the commuter already
// stands.
float GateQueue::WalkTime(const engine::Vector3& destination) const {
  // Measured from the queue's own position: the levels are laid out for it.
  return Helper::WalkTime(GetTransform().Position(), destination, moveSpeed);
}

void GateQueue::Walk(WaitingNpc& npc, const engine::Vector3& destination, std::function<void()> arrived) {
  GetWorld()
      .Module<engine::TweenManager>()
      .Move(npc.GetTransform(), destination, WalkTime(destination))
      .OnComplete(std::move(arrived));
}

engine::Routine GateQueue::CR_Advance() {
  _insideRoutine = true;
  if (_npcs.empty()) co_return;  // the mark stays: an emptied queue never advances again

  if (auto* front = _npcs.front().Get()) {
    if (auto* gate = target.Get()) Face(front->GetTransform(), gate->Position());
    front->OnMove();
    // Erased before the loop below, so the commuter that was at index 1 is now at 0 and walks to
    // waitingQueue[0].
    _npcs.erase(_npcs.begin());
    // A walk can outlast the queue or the commuter, so the callbacks hold Refs and look them up on
    // arrival.
    engine::Ref<GateQueue> self(this);
    engine::Ref<WaitingNpc> leaving(front);
    const engine::Vector3 gatePos =
        target.Get() ? target.Get()->Position() : front->GetTransform().Position();
    Walk(*front, gatePos, [self, leaving] {
      auto* queue = self.Get();
      auto* npc = leaving.Get();
      if (!queue || !npc || queue->offscreens.empty()) return;
      const int pick = queue->GetWorld().GetRandom().Range(0, static_cast<int>(queue->offscreens.size()));
      auto* exit = queue->offscreens[static_cast<std::size_t>(pick)].Get();
      if (!exit) return;
      Face(npc->GetTransform(), exit->Position());
      queue->Walk(*npc, exit->Position(), [leaving] {
        if (auto* gone = leaving.Get()) gone->GetWorld().Destroy(gone->GetGameObject());
      });
      npc->OnMove();
    });
  }
  co_await engine::WaitForSeconds(kStepPause);

  for (std::size_t i = 0; i < _npcs.size(); ++i) {
    // Looked up anew after each pause, since a commuter may be destroyed while the routine sleeps.
    auto* npc = _npcs[i].Get();
    if (!npc) continue;  // a gone commuter's entry is skipped without a pause
    auto* place = i < waitingQueue.size() ? waitingQueue[i].Get() : nullptr;
    npc->OnMove();
    npc->SetIndex(static_cast<int>(i));
    if (place) {
      engine::Ref<WaitingNpc> ref(npc);
      Walk(*npc, place->Position(), [ref] {
        if (auto* n = ref.Get()) n->OnWait();
      });
    }
    co_await engine::WaitForSeconds(kStepPause);
  }
  _insideRoutine = false;
}

}  // namespace Farebolt::Helper
