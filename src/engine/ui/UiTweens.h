#pragma once
// engine::ui::UiTweens: tweens of UI values on the world's TweenManager: a canvas group's alpha,
// an image's fill amount, a graphic's colour. Each is keyed on its component (Kill(component)
// stops it) and ends silently when the component is destroyed; the values stay in their ranges.
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace engine {
class TweenManager;
}

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;

class UiTweens {
 public:
  static Tween Fade(TweenManager& tweens, CanvasGroup& group, float alpha, float duration);
  static Tween Fill(TweenManager& tweens, Image& image, float amount, float duration);
  static Tween ColorTo(TweenManager& tweens, Graphic& graphic, const Color& color, float duration);
};

}  // namespace engine::ui
