#pragma once
// Farebolt::Helper::CommuterCamera: shows the train when the level starts. Start: the brain's
// default blend becomes 1 s, trainCam follows and looks at the compartment spawner and takes
// priority 100; after showTrainTime seconds (a timer that dies with this component) its priority
// drops to 0 and the rig blends back.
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

 protected:
  void Start() override;
};

}  // namespace Farebolt::Helper
