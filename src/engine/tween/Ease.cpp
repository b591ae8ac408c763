/*
 * Implements the easing curves as functions of one float and lists them with their names in
 * kTable, in the order of the Ease enumerators. The lookups at the end work through that table:
 * enumerator to function, enumerator to name, and name back to enumerator by a linear scan. The
 * curves do not clamp their input, so t has to be in [0, 1] already; beyond it the circular ones
 * can take the root of a negative number.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
// InOutBack halves its result, so it needs a larger constant to dip as far: InBack goes about 10%
// below the start, and this one about 20% of a half, which is again about 10% of the whole.
constexpr float kBackInOut = kBack * 1.525f;

float Sq(float x) { return x * x; }

float Linear(float t) { return t; }

float InSine(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float OutSine(float t) { return std::sin(t * kPi / 2.0f); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1.0f) / 2.0f; }

// In, Out and InOut of t^n share one shape.
template <int N>
float InPow(float t) {
  return std::pow(t, static_cast<float>(N));
}
template <int N>
float OutPow(float t) {
  return 1.0f - std::pow(1.0f - t, static_cast<float>(N));
}
template <int N>
float InOutPow(float t) {
  const float n = static_cast<float>(N);
  // The factor 2^(n-1) makes the halves meet: for n = 3 the first approaches 4 * 0.125 = 0.5, and
  // the second starts at 1 - 1/2 = 0.5.
  return t < 0.5f ? std::pow(2.0f, n - 1.0f) * std::pow(t, n) : 1.0f - std::pow(-2.0f * t + 2.0f, n) / 2.0f;
}
// Plain products for the hot quadratic, the default ease.
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - Sq(-2.0f * t + 2.0f) / 2.0f; }

// The power alone would give 2^-10, about 0.001, at t = 0, so the exact end value is returned
// instead; OutExpo does the same at t = 1.
float InExpo(float t) { return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
float OutExpo(float t) { return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t) {
  if (t == 0.0f || t == 1.0f) return t;
  return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                  : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

float InCirc(float t) { return 1.0f - std::sqrt(1.0f - Sq(t)); }
float OutCirc(float t) { return std::sqrt(1.0f - Sq(t - 1.0f)); }
float InOutCirc(float t) {
  return t < 0.5f ? (1.0f - std::sqrt(1.0f - Sq(2.0f * t))) / 2.0f
                  : (std::sqrt(1.0f - Sq(-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
}

float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float OutBack(float t) {
  const float u = t - 1.0f;
  return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
  const float c = kBackInOut;
  return t < 0.5f ? (Sq(2.0f * t) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                  : (Sq(2.0f * t - 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
}

float InElastic(float t) {
  if (t == 0.0f || t == 1.0f) return t;
  // The sine repeats every 0.3 of t while its factor grows from 2^-10 to 1, so the swings widen
  // towards the end.
  return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
}
float OutElastic(float t) {
  if (t == 0.0f || t == 1.0f) return t;
  return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}
float InOutElastic(float t) {
  if (t == 0.0f || t == 1.0f) return t;
  const float s = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
  return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                  : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
}

float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  // Four arcs of equal steepness meet at the value 1, since n / (d * d) = 1: at t = 2 / d the
  // second arc gives 0.25 + 0.75. The constants added to the later arcs are their low points, so
  // changing one number alone opens a jump.
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) return n * Sq(t - 1.5f / d) + 0.75f;
  if (t < 2.5f / d) return n * Sq(t - 2.25f / d) + 0.9375f;
  return n * Sq(t - 2.625f / d) + 0.984375f;
}
// OutBounce with time and progress both reversed, so an edit to its arcs changes all three bounce
// curves.
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
  return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

// One row of kTable. Rows match enumerators by position alone, so a new curve needs both at the
// same place, before Custom, which sets the array's size. A row left out would leave a null
// function at the end.
struct Entry {
  std::string_view name;
  EaseFunction fn;
};

// Indexed by the enumerator's value.
constexpr std::array<Entry, static_cast<int>(Ease::Custom) + 1> kTable{{
    {"Linear", Linear},           {"InSine", InSine},
    {"OutSine", OutSine},         {"InOutSine", InOutSine},
    {"InQuad", InQuad},           {"OutQuad", OutQuad},
    {"InOutQuad", InOutQuad},     {"InCubic", InPow<3>},
    {"OutCubic", OutPow<3>},      {"InOutCubic", InOutPow<3>},
    {"InQuart", InPow<4>},        {"OutQuart", OutPow<4>},
    {"InOutQuart", InOutPow<4>},  {"InQuint", InPow<5>},
    {"OutQuint", OutPow<5>},      {"InOutQuint", InOutPow<5>},
    {"InExpo", InExpo},           {"OutExpo", OutExpo},
    {"InOutExpo", InOutExpo},     {"InCirc", InCirc},
    {"OutCirc", OutCirc},         {"InOutCirc", InOutCirc},
    {"InBack", InBack},           {"OutBack", OutBack},
    {"InOutBack", InOutBack},     {"InElastic", InElastic},
    {"OutElastic", OutElastic},   {"InOutElastic", InOutElastic},
    {"InBounce", InBounce},       {"OutBounce", OutBounce},
    {"InOutBounce", InOutBounce}, {"Custom", Linear},
}};

}  // namespace

EaseFunction EaseFunctionOf(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  // A negative value becomes a huge index in the unsigned conversion, so this one comparison
  // covers both ends of the range.
  return i < kTable.size() ? kTable[i].fn : Linear;
}

std::string_view EaseName(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  return i < kTable.size() ? kTable[i].name : std::string_view("Linear");
}

std::optional<Ease> EaseFromName(std::string_view name) {
  // The match is exact, including case. "Custom" is found too, and its enumerator makes
  // Tween::SetEase(Ease) throw.
  for (std::size_t i = 0; i < kTable.size(); ++i)
    if (kTable[i].name == name) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace engine
