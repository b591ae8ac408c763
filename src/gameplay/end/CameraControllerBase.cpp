/*
 * Levels the child cameras' priorities, then raises playerCam; that order matters because
 * playerCam may itself be among those children.
 */
#include "gameplay/end/CameraControllerBase.h"

#include "engine/core/GameObject.h"

namespace Farebolt::Managers {

void CameraControllerBase::Start() {
  _allCams.clear();
  for (auto* cam : GetGameObject().GetComponentsInChildren<engine::camera::VirtualCamera>(true)) {
    _allCams.emplace_back(cam);
    cam->priority = 0;
  }
  if (auto* player = playerCam.Get()) player->priority = 1;
}

}  // namespace Farebolt::Managers
