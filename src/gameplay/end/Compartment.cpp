#include "gameplay/end/Compartment.h"

#include <spdlog/fmt/fmt.h>

#include <utility>

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "feedback/sounds/SoundManager.h"
#include "gameplay/alerts/AlertIndicator.h"

namespace Farebolt::End {

std::string Compartment::Label(float multiplier) { return fmt::format("X{}", multiplier); }

void Compartment::SetMultiplier(float multiplier, float waitTime) {
  _multiplier = multiplier;
  _waitTime = waitTime;
  if (auto* text = multiplierText.Get()) text->text = Label(multiplier);
  if (auto* sign = multiplierSign.Get())
    sign->sprite = fmt::format("{}/{}.png", signFolder, Label(multiplier));
}

void Compartment::PlaySound(const engine::audio::AudioClipPtr& clip) {
  if (auto* sounds = _soundManager.Get(); sounds && clip)
    sounds->Spawn(clip, GetTransform().Position(), 1.0f, 1.0f);
}

void Compartment::Reached() {
  if (auto* lights = alertIndicator.Get()) lights->SetColorActive();
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  if (auto* left = leftDoor.Get()) tweens.LocalMoveBy(*left, {-xMoveBy, 0.0f, 0.0f}, doorOpenTime);
  PlaySound(doorOpen);
  engine::Ref<Compartment> self(this);
  auto ready = [self] {
    if (auto* c = self.Get()) c->_isReady = true;
  };
  if (auto* right = rightDoor.Get())
    tweens.LocalMoveBy(*right, {xMoveBy, 0.0f, 0.0f}, doorOpenTime).OnComplete(ready);
  else
    ready();
  alertStartAt = kAlertStart;
  if (auto* lights = alertIndicator.Get())
    lights->Alert((_waitTime - _waitTime * alertStartAt) * 0.25f, 4, _waitTime * alertStartAt);
}

void Compartment::PrepareTakeOff(std::function<void()> readyToTakeOff) {
  if (auto* lights = alertIndicator.Get()) lights->SetColorInactive();
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  if (auto* left = leftDoor.Get()) tweens.LocalMoveBy(*left, {xMoveBy, 0.0f, 0.0f}, doorOpenTime);
  PlaySound(doorClose);
  readyToTakeOff_ = std::move(readyToTakeOff);
  engine::Ref<Compartment> self(this);
  auto closed = [self] {
    if (auto* c = self.Get()) c->Closed();
  };
  if (auto* right = rightDoor.Get())
    tweens.LocalMoveBy(*right, {-xMoveBy, 0.0f, 0.0f}, doorOpenTime).OnComplete(closed);
  else
    closed();
}

void Compartment::Closed() {
  _isReady = false;
  // Moved out first: the callback may prepare the next take-off of this compartment.
  if (std::function<void()> callback = std::exchange(readyToTakeOff_, nullptr)) callback();
}

}  // namespace Farebolt::End
