#pragma once
// engine::ui::ViewAnimation: how a View comes in or goes out. Each part (move, scale, fade) runs
// on its own delay, duration and ease; the animation lasts until the last part ends. A part that is
// off does not animate. The hidden values say what "out" looks like: a show animation goes from
// them to the view's shown look, a hide animation from the shown look to them.
//   move   hiddenOffset, in layout units, from the shown anchored position
//   scale  hiddenScale, the local scale
//   fade   hiddenAlpha, the view's canvas-group alpha
#include <algorithm>

#include "engine/math/Types.h"
#include "engine/tween/Ease.h"

namespace engine::ui {

struct ViewAnimationPart {
  bool enabled = false;
  float duration = 0.5f;
  float delay = 0.0f;
  Ease ease = kDefaultEase;

  float End() const { return enabled ? delay + std::max(duration, 0.0f) : 0.0f; }
  // Eased progress of the part `elapsed` seconds into the animation.
  float ProgressAt(float elapsed) const {
    if (duration <= 0.0f) return elapsed >= delay ? 1.0f : 0.0f;
    return Evaluate(ease, std::clamp((elapsed - delay) / duration, 0.0f, 1.0f));
  }
};

struct ViewAnimation {
  ViewAnimationPart move;
  Vector2 hiddenOffset{0.0f, -300.0f};
  ViewAnimationPart scale;
  Vector3 hiddenScale{0.0f, 0.0f, 1.0f};
  ViewAnimationPart fade;
  float hiddenAlpha = 0.0f;

  bool Animates() const { return move.enabled || scale.enabled || fade.enabled; }
  float Duration() const { return std::max({move.End(), scale.End(), fade.End()}); }
};

}  // namespace engine::ui
