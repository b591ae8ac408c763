#include "engine/ui/Progressor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace engine::ui {
namespace {

float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void Progressor::SetValue(float value) {
  if (!animateValue || animationDuration <= 0.0f) {
    SetValueInstant(value);
    return;
  }
  target_ = Clamp01(value);
  // A move under way turns toward the new value from where it is; the bar is often given a new
  // value every frame, and that costs no new tween.
  if (tween_.Duration() == animationDuration && tween_.Retarget(target_)) {
    tween_.SetEase(ease);
    return;
  }
  tween_.Kill();
  tween_ = GetWorld()
               .Module<TweenManager>()
               .Float(
                   TweenTarget(*this), [this] { return value_; }, [this](float v) { Show(v); }, target_,
                   animationDuration)
               .SetEase(ease);
}

void Progressor::SetValueInstant(float value) {
  tween_.Kill();
  target_ = Clamp01(value);
  Show(target_);
}

void Progressor::Awake() {
  // Written directly, because Show would skip a value equal to the current one.
  if (Image* image = fillImage.Get()) image->SetFillAmount(value_);
}

void Progressor::Show(float value) {
  if (value == value_) return;
  value_ = value;
  if (Image* image = fillImage.Get()) image->SetFillAmount(value);
  // Raised last, so listeners already read the new Value().
  onValueChanged.Invoke(value);
}

}  // namespace engine::ui
