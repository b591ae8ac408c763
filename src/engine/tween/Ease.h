#pragma once
// engine::Ease: the easing curves of tweens. A curve maps normalised time t in [0, 1] to progress,
// with f(0) = 0 and f(1) = 1; Back and Elastic overshoot in between. Each named curve is a plain
// function (EaseFunction), looked up once when a tween is configured, so a tween's per-frame cost
// is one indirect call. The formulas are the classic Penner set; Back uses an overshoot of 1.70158.
// Tweens default to OutQuad. Custom marks a tween that uses its own curve (Tween::SetEase(fn)).
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Custom,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

using EaseFunction = float (*)(float);

// The function of a named curve; Custom has none and gives Linear's.
EaseFunction EaseFunctionOf(Ease ease);
inline float Evaluate(Ease ease, float t) { return EaseFunctionOf(ease)(t); }

// Names as content files write them ("OutQuad"); nullopt for an unknown name.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
