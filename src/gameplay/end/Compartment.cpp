/*
 * Runs one compartment's stop at the platform: label and sign, doors, sounds, warning lights and
 * the ready flag. The caller sets the multiplier and wait first, then calls Reached, which uses
 * that wait to time the lights, and later PrepareTakeOff. Both door phases finish in the right
 * door's tween callback, which sets the flag or passes control back to the caller.
 */
#include "gameplay/end/Compartment.h"

#include <spdlog/fmt/fmt.h>

#include <iterator>
#include <string_view>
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
  // Written into the strings' own storage: a reused compartment relabels without allocating.
  fmt::memory_buffer label;
  fmt::format_to(std::back_inserter(label), "X{}", multiplier);
  if (auto* text = multiplierText.Get()) text->text.assign(label.data(), label.size());
  if (auto* sign = multiplierSign.Get()) {
    fmt::memory_buffer path;
    fmt::format_to(std::back_inserter(path), "{}/{}.png", signFolder,
                   std::string_view(label.data(), label.size()));
    sign->sprite.assign(path.data(), path.size());
  }
}

void Compartment::PlaySound(const engine::audio::AudioClipPtr& clip) {
  if (auto* sounds = _soundManager.Get(); sounds && clip)
    sounds->Spawn(clip, GetTransform().Position(), 1.0f, 1.0f);
}

void Compartment::Reached() {
  if (auto* lights = alertIndicator.Get()) lights->SetColorActive();
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  // The moves are relative, so each Reached needs one PrepareTakeOff to undo it. With xMoveBy 3
  // the left door goes from 0 to -3 and back to 0; a second Reached in between would take it to
  // -6.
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
  // The blinking fills the rest of the wait. For a wait of 10 s it starts after 6.6 s and each of
  // the 4 legs lasts (10 - 6.6) * 0.25 = 0.85 s, so the last one ends at 10 s.
  if (auto* lights = alertIndicator.Get())
    lights->Alert((_waitTime - _waitTime * alertStartAt) * 0.25f, 4, _waitTime * alertStartAt);
}

void Compartment::PrepareTakeOff(std::function<void()> readyToTakeOff) {
  if (auto* lights = alertIndicator.Get()) lights->SetColorInactive();
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  if (auto* left = leftDoor.Get()) tweens.LocalMoveBy(*left, {xMoveBy, 0.0f, 0.0f}, doorOpenTime);
  PlaySound(doorClose);
  // Stored before the door move starts, because without a right door closed() runs immediately
  // below and needs the callback in place.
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
  // The flag stays true while the doors are sliding shut and drops only here, before the callback,
  // so the callback already sees a compartment that is not ready.
  _isReady = false;
  // Moved out first: the callback may prepare the next take-off of this compartment.
  if (std::function<void()> callback = std::exchange(readyToTakeOff_, nullptr)) callback();
}

}  // namespace Farebolt::End
