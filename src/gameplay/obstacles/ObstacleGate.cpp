#include "gameplay/obstacles/ObstacleGate.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/alerts/AlertIndicator.h"

namespace Farebolt::Obstacles {
namespace {

void SetColliders(engine::Transform* door, bool enabled) {
  if (!door) return;
  // Walked in place: a swing happens every few seconds on every gate, and a list would be a heap
  // block each time.
  for (const auto& component : door->GetGameObject().Components())
    if (auto* c = dynamic_cast<engine::Collider*>(component.get())) c->SetEnabled(enabled);
}

}  // namespace

void ObstacleGate::Start() {
  _alertDelay = swapDelay * kAlertShare;
  if (auto* lights = alertIndicator.Get()) lights->SetColorInactive();
  // A first moment of its own, so that the gates of a level do not swing together.
  const float firstDelay = GetWorld().GetRandom().Range(swapDelay / 3.0f, swapDelay);
  // With a swapDelay of 3 the first swap comes 1 to 3 s after the start and the others 3 s apart.
  // As _open is false by default, that first swap opens the gate.
  InvokeRepeating(&ObstacleGate::SwapState, firstDelay, swapDelay);
}

void ObstacleGate::SwapState() {
  if (_open)
    CloseGate();
  else
    OpenGate();
}

void ObstacleGate::SetDoorColliders(bool enabled) {
  SetColliders(doorLeft.Get(), enabled);
  SetColliders(doorRight.Get(), enabled);
}

void ObstacleGate::CloseGate() {
  auto* left = doorLeft.Get();
  if (!left) return;
  SetDoorColliders(true);
  if (auto* lights = alertIndicator.Get()) lights->SetColorInactive();
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  tweens.LocalRotate(*left, doorLeftOpenRotation, kSwingTime, engine::RotateMode::Shortest);
  if (auto* right = doorRight.Get())
    tweens.LocalRotate(*right, doorRightOpenRotation, kSwingTime, engine::RotateMode::Shortest);
  _open = false;
  Blink();
}

void ObstacleGate::OpenGate() {
  if (auto* lights = alertIndicator.Get()) lights->SetColorActive();
  auto* left = doorLeft.Get();
  if (!left) return;
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  tweens.LocalRotate(*left, doorLeftCloseRotation, kSwingTime, engine::RotateMode::Shortest);
  engine::Ref<ObstacleGate> self(this);
  auto passable = [self] {
    // A gate that started closing again meanwhile keeps its doors deadly.
    if (auto* gate = self.Get(); gate && gate->_open) gate->SetDoorColliders(false);
  };
  if (auto* right = doorRight.Get())
    tweens.LocalRotate(*right, doorRightCloseRotation, kSwingTime, engine::RotateMode::Shortest)
        .OnComplete(passable);
  else
    passable();
  _open = true;
  Blink();
}

void ObstacleGate::Blink() {
  // With a swapDelay of 3, _alertDelay is 1.98 and the first argument is (3 - 1.98) x 0.25 =
  // 0.255. Four of those make 1.02 s, just what is left of the interval after the delay.
  if (auto* lights = alertIndicator.Get()) lights->Alert((swapDelay - _alertDelay) * 0.25f, 4, _alertDelay);
}

}  // namespace Farebolt::Obstacles
