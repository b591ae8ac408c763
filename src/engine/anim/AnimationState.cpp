#include "engine/anim/AnimationState.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::anim {

void AnimationState::SetNormalizedTime(float normalizedTime) {
  if (IsLooping()) {
    loops_ = static_cast<int>(std::floor(normalizedTime));
    fraction_ = normalizedTime - static_cast<float>(loops_);
  } else {
    loops_ = 0;
    fraction_ = mathf::Clamp01(normalizedTime);
  }
  endReached_ = !IsLooping() && fraction_ >= 1.0f;
}

void AnimationState::Advance(float deltaTime, float fadeDeltaTime) {
  AdvanceWeight(fadeDeltaTime);
  if (playing_) AdvanceTime(deltaTime);
}

void AnimationState::AdvanceWeight(float fadeDeltaTime) {
  if (!IsFading()) return;
  weight_ = mathf::MoveTowards(weight_, targetWeight_, fadeSpeed_ * fadeDeltaTime);
  if (weight_ == 0.0f && targetWeight_ == 0.0f) playing_ = false;
}

void AnimationState::AdvanceTime(float deltaTime) {
  const float step = deltaTime * speed_ / Length();
  if (IsLooping()) {
    const float t = fraction_ + step;
    const float whole = std::floor(t);
    if (whole >= 1.0f) endDue_ = true;
    loops_ += static_cast<int>(whole);
    fraction_ = t - whole;
    return;
  }
  fraction_ = mathf::Clamp01(fraction_ + step);
  if (fraction_ >= 1.0f && !endReached_ && step > 0.0f) {
    endReached_ = true;
    endDue_ = true;
  }
}

void AnimationState::BeginPlay() {
  const bool finished = !IsLooping() && endReached_;
  if (!playing_ || finished) SetNormalizedTime(0.0f);
  playing_ = true;
  endDue_ = false;
  ClearEndEvent();
}

void AnimationState::FadeTo(float target, float duration) {
  targetWeight_ = target;
  if (duration <= 0.0f) {
    weight_ = target;
  } else {
    // Every state of a fade arrives at its target together, after `duration`.
    fadeSpeed_ = std::fabs(target - weight_) / duration;
  }
  if (weight_ == 0.0f && target == 0.0f) playing_ = false;
}

void AnimationState::Halt() {
  weight_ = targetWeight_ = 0.0f;
  playing_ = false;
  endDue_ = false;
}

void AnimationState::FireEndEventIfDue() {
  if (!endDue_) return;
  endDue_ = false;
  // A state that another play has superseded is fading out: its play is over, so it stays quiet.
  if (!onEnd_ || targetWeight_ <= 0.0f) return;
  // The callback may replace itself; run a moved-out copy and put it back only if it did not.
  std::function<void()> callback = std::move(onEnd_);
  onEnd_ = nullptr;
  const unsigned version = endEventVersion_;
  callback();
  if (endEventVersion_ == version) onEnd_ = std::move(callback);
}

}  // namespace engine::anim
