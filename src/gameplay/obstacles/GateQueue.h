#pragma once
// Farebolt::Helper::GateQueue: commuters queuing at a gate. Before the first frame a WaitingNpc is
// copied to every place of waitingQueue (front first, children of the queue). Nothing moves until
// Activate (the character walked into the queue's "Trigger" zone). Then, every gateTimer seconds of
// countdown (frozen while an advance runs), the front commuter walks to `target`, then to a random
// exit of `offscreens`, and is destroyed; 0.2 s later the others move up one place each, 0.2 s
// apart. Every walk takes (distance from the queue's own position to the destination) / moveSpeed.
// An entry whose commuter is gone stays in the list; an emptied queue never advances again.
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "gameplay/helper/IActivator.h"
#include "gameplay/obstacles/WaitingNpc.h"

namespace engine::di {
class Container;
}

namespace Farebolt::Helper {

class GateQueue : public engine::Behaviour, public IActivator {
 public:
  static constexpr float kStepPause = 0.2f;

  std::vector<engine::Ref<engine::Transform>> waitingQueue;
  std::shared_ptr<const engine::Template> waitingNpcTemplate;  // its root carries a WaitingNpc
  float gateTimer = 3.0f;
  float _currentTimer = 0.0f;
  std::vector<engine::Ref<WaitingNpc>> _npcs;
  engine::Ref<engine::Transform> target;
  std::vector<engine::Ref<engine::Transform>> offscreens;
  float moveSpeed = 5.0f;
  bool _insideRoutine = false;
  bool _active = false;

  void Construct(engine::di::Container& container) { _container = &container; }
  void Activate() override { _active = true; }
  bool Advancing() const { return _insideRoutine; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine CR_Advance();
  float WalkTime(const engine::Vector3& destination) const;
  engine::di::Container* _container = nullptr;
  void Walk(WaitingNpc& npc, const engine::Vector3& destination, std::function<void()> arrived);
};

}  // namespace Farebolt::Helper
