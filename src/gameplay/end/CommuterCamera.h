#pragma once
// Farebolt::Helper::CommuterCamera: shows the train when the level starts. On its first Update the
// brain's default blend becomes 1 s, trainCam follows and looks at the compartment spawner and takes
// priority 100; after showTrainTime seconds (a timer that dies with this component) its priority
// drops to 0 and the rig blends back.
// The show waits for the first Update, not Start: the level's camera rig ("Cameras") sets every
// camera's priority in its own Start, and the levels create this object before the rig, so a show
// raised in Start would be reset before the brain ever saw it. Every Start of the level's first
// frame has run before the first Update, whatever the creation order.
// LevelCompleteSignal (heard while enabled; needs the bus) brings trainCam back for good, looking at
// the spawner again: the commuter boards, the doors close and the train pulls out in a wide shot,
// instead of the player camera staring at the spot the compartment left.
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"

namespace Farebolt::End {
class CompartmentSpawner;
}

namespace Farebolt::Helper {

class CommuterCamera : public engine::Behaviour {
 public:
  static constexpr int kShowPriority = 100;

  engine::Ref<engine::camera::CameraBrain> brain;
  engine::Ref<End::CompartmentSpawner> _compartment;
  float showTrainTime = 1.0f;
  engine::Ref<engine::camera::VirtualCamera> trainCam;
  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable

  bool Shown() const { return shown_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Show();
  void ShowDeparture();
  void Frame(engine::camera::VirtualCamera& cam);

  engine::reactive::Subscription backToPlayer_;  // the start shot's end

  bool shown_ = false;
};

}  // namespace Farebolt::Helper
