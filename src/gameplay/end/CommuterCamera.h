#pragma once
// Farebolt::Helper::CommuterCamera: shows the train when the level starts. On its first Update the
// brain's default blend becomes 1 s, trainCam follows and looks at the compartment spawner and takes
// priority 100; after showTrainTime seconds (a timer that dies with this component) its priority
// drops to 0 and the rig blends back.
// The show waits for the first Update, not Start: the level's camera rig ("Cameras") sets every
// camera's priority in its own Start, and the levels create this object before the rig, so a show
// raised in Start would be reset before the brain ever saw it. Every Start of the level's first
// frame has run before the first Update, whatever the creation order.
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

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

  bool Shown() const { return shown_; }

 protected:
  void Update() override;

 private:
  void Show();

  bool shown_ = false;
};

}  // namespace Farebolt::Helper
