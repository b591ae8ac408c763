/*
 * Raises the train camera above the others twice: for a timed shot at the first Update and again
 * when the level is complete. Both go through Frame, and the pending timer is the state they
 * share, since it would otherwise lower the second shot.
 */
#include "gameplay/end/CommuterCamera.h"

#include "engine/core/World.h"
#include "engine/reactive/Timers.h"
#include "framework/signals/LevelSignals.h"
#include "gameplay/end/CompartmentSpawner.h"

namespace Farebolt::Helper {

void CommuterCamera::OnEnable() {
  if (_signalBus)
    subscriptions_.Subscribe<Qorvex::LevelCompleteSignal, &CommuterCamera::ShowDeparture>(*_signalBus, this);
}

void CommuterCamera::OnDisable() { subscriptions_.Clear(); }

void CommuterCamera::Update() {
  if (shown_) return;
  // Set before the show, so there is one attempt only: with no trainCam, later frames do not
  // retry.
  shown_ = true;
  Show();
}

void CommuterCamera::Show() {
  if (auto* b = brain.Get()) b->defaultBlendTime = 1.0f;
  auto* cam = trainCam.Get();
  if (!cam) return;
  Frame(*cam);
  // The timer holds a Ref, not the raw pointer, so a camera destroyed during the shot is skipped.
  engine::Ref<engine::camera::VirtualCamera> ref(cam);
  backToPlayer_ = GetWorld().Module<engine::reactive::Timers>().After(showTrainTime, [ref] {
    if (auto* c = ref.Get()) c->priority = 0;
  });
}

void CommuterCamera::ShowDeparture() {
  backToPlayer_.Dispose();  // a win inside the start shot keeps the train in view
  if (auto* cam = trainCam.Get()) Frame(*cam);
}

void CommuterCamera::Frame(engine::camera::VirtualCamera& cam) {
  // Without a spawner the camera keeps the targets it has and is still raised.
  if (auto* spawner = _compartment.Get()) {
    cam.follow.Reset(&spawner->GetTransform());
    cam.lookAt.Reset(&spawner->GetTransform());
  }
  cam.priority = kShowPriority;
}

}  // namespace Farebolt::Helper
