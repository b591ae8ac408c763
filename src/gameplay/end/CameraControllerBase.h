#pragma once
// Farebolt::Managers::CameraControllerBase: the player camera's priority. Start (its one virtual
// step, for derived controllers): every virtual camera among its children, inactive ones too, is
// collected; playerCam gets priority 1, every other one 0.
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Farebolt::Managers {

class CameraControllerBase : public engine::Behaviour {
 public:
  engine::Ref<engine::camera::VirtualCamera> playerCam;
  std::vector<engine::Ref<engine::camera::VirtualCamera>> _allCams;

 protected:
  void Start() override;
};

}  // namespace Farebolt::Managers
