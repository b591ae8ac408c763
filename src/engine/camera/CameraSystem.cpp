/*
 * Chooses the main camera and the live virtual camera by scanning the registered ones at each
 * query, so a changed flag, tag or priority counts from the next call. List order does not decide:
 * Main compares sequence numbers, Live priority and then enable order.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"

namespace engine::camera {
namespace {

// Compares addresses, and leaves the list as it is when the item is not in it.
template <class T>
void Erase(std::vector<T*>& list, T& item) {
  list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

void CameraSystem::SetScreenSize(Vector2Int pixels) {
  // Camera divides by the height for its aspect and by the aspect when projecting, so neither side
  // may be 0.
  if (pixels.x <= 0 || pixels.y <= 0)
    throw std::invalid_argument("CameraSystem::SetScreenSize: width and height must be at least 1 pixel");
  screenSize_ = pixels;
}

Camera* CameraSystem::Main() const {
  Camera* main = nullptr;
  for (Camera* camera : cameras_)
    if (camera->IsMain() && (!main || camera->Sequence() < main->Sequence())) main = camera;
  return main;
}

VirtualCamera* CameraSystem::Live() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : virtualCameras_) {
    if (!best || camera->priority > best->priority ||
        (camera->priority == best->priority && camera->EnableOrder() > best->EnableOrder()))
      best = camera;
  }
  return best;
}

void CameraSystem::Remove(Camera& camera) { Erase(cameras_, camera); }

std::uint64_t CameraSystem::Add(VirtualCamera& camera) {
  virtualCameras_.push_back(&camera);
  // Orders start at 1, above the 0 of a camera never enabled. Enabling again gives a larger
  // number, which wins ties.
  return ++enableCount_;
}

void CameraSystem::Remove(VirtualCamera& camera) { Erase(virtualCameras_, camera); }

}  // namespace engine::camera
