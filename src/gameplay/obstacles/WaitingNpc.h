#pragma once
// Farebolt::Helper::WaitingNpc: a commuter standing in a GateQueue. The queue keeps its place
// number up to date (SetIndex) and plays its clips: OnWait idle, OnMove run.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "gameplay/obstacles/NpcAnimation.h"

namespace Farebolt::Helper {

class WaitingNpc : public engine::Behaviour {
 public:
  engine::Ref<NpcAnimation> _animation;
  int _queueIndex = 0;

  void SetIndex(int index) { _queueIndex = index; }
  int Index() const { return _queueIndex; }
  void OnWait();
  void OnMove();
};

}  // namespace Farebolt::Helper
