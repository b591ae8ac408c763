#pragma once
// Farebolt::Helper::CameraPass: the slow look over a level's first hazards before the commuter
// starts. After `startDelay` seconds (the train shot's time) its virtual camera takes priority 50
// and is put where the player rig would stand if the commuter were at the farthest of the first
// `hazardCount` obstacles ahead (objects tagged "Obstacle", nearest first along the rig target's
// forward); over `passTime` seconds it glides back to the rig's own pose, then hands over (priority 0:
// the poses agree, so nothing moves). The first touch (LevelStartSignal) ends the pass at once and
// the brain blends back to the player camera. A level with no obstacle ahead has no pass.
// Injected field: _signalBus.
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "gameplay/camera/CameraFollowRig.h"

namespace Farebolt::Helper {

class CameraPass : public engine::Behaviour {
 public:
  static constexpr int kPassPriority = 50;

  engine::Ref<engine::camera::VirtualCamera> passCam;
  engine::Ref<CameraFollowRig> rig;
  int hazardCount = 3;
  float startDelay = 1.0f;
  float passTime = 3.0f;
  engine::signals::SignalBus* _signalBus = nullptr;

  bool Passing() const { return state_ == State::Passing; }
  bool Done() const { return state_ == State::Done; }
  // The point the pass starts over: the farthest of the first hazardCount obstacles ahead of
  // `from` along `forward`, projected on the line of travel; `from` itself when there are none.
  engine::Vector3 FarPoint(engine::Vector3 from, engine::Vector3 forward) const;
  void End();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  enum class State { Waiting, Passing, Done };
  void Begin();

  State state_ = State::Waiting;
  float elapsed_ = 0.0f;
  engine::Vector3 far_{0.0f};
};

}  // namespace Farebolt::Helper
