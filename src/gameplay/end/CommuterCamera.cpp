#include "gameplay/end/CommuterCamera.h"

#include "engine/core/World.h"
#include "engine/reactive/Timers.h"
#include "gameplay/end/CompartmentSpawner.h"

namespace Farebolt::Helper {

void CommuterCamera::Update() {
  if (shown_) return;
  shown_ = true;
  Show();
}

void CommuterCamera::Show() {
  if (auto* b = brain.Get()) b->defaultBlendTime = 1.0f;
  auto* cam = trainCam.Get();
  if (!cam) return;
  if (auto* spawner = _compartment.Get()) {
    cam->follow.Reset(&spawner->GetTransform());
    cam->lookAt.Reset(&spawner->GetTransform());
  }
  cam->priority = kShowPriority;
  engine::Ref<engine::camera::VirtualCamera> ref(cam);
  GetWorld()
      .Module<engine::reactive::Timers>()
      .After(showTrainTime,
             [ref] {
               if (auto* c = ref.Get()) c->priority = 0;
             })
      .AddTo(*this);
}

}  // namespace Farebolt::Helper
