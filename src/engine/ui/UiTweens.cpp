/*
 * Builds each tween from a pair of lambdas that read and write the live component, so a tween
 * starts from whatever value the component has.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::ui {

Tween UiTweens::Fade(TweenManager& tweens, CanvasGroup& group, float alpha, float duration) {
  // The lambdas hold the component by reference and must not run once it is gone.
  return tweens.Float(
      group, [&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); }, alpha, duration);
}

Tween UiTweens::Fill(TweenManager& tweens, Image& image, float amount, float duration) {
  return tweens.Float(
      image, [&image] { return image.FillAmount(); }, [&image](float f) { image.SetFillAmount(f); }, amount,
      duration);
}

Tween UiTweens::ColorTo(TweenManager& tweens, Graphic& graphic, const Color& color, float duration) {
  // The colour is a public member, so it is written directly, with no setter in between.
  return tweens.ColorTo(
      graphic, [&graphic] { return graphic.color; }, [&graphic](const Color& c) { graphic.color = c; }, color,
      duration);
}

}  // namespace engine::ui
