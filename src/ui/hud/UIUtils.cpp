#include "ui/hud/UIUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/routine/RoutineWaits.h"

namespace Qorvex {
namespace {

// The float arithmetic of the count-up; the result is clamped into [from, to] because a float near
// the 32-bit limits can round one step past them.
int Interpolate(int from, int to, float t) {
  const float delta = static_cast<float>(static_cast<std::int64_t>(to) - from);
  const float value = static_cast<float>(from) + delta * t;
  const double low = std::min(from, to);
  const double high = std::max(from, to);
  return static_cast<int>(std::clamp(std::trunc(static_cast<double>(value)), low, high));
}

// One decimal, halves away from zero. `quotient` is a widened float (24 significant bits), so
// multiplying it by 10 in double is exact and the rounding sees the true value.
std::string OneDecimal(double quotient, char suffix) {
  const auto tenths = static_cast<std::int64_t>(std::round(quotient * 10.0));
  std::string out = std::to_string(tenths / 10);
  out += '.';
  out += static_cast<char>('0' + tenths % 10);
  out += suffix;
  return out;
}

}  // namespace

engine::Routine UIUtils::IncrementScore(const engine::Time& time, int from, int to, float duration,
                                        OnUpdate onUpdate, OnComplete onComplete) {
  const int start = from;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    if (onUpdate) onUpdate(Interpolate(start, to, t));
    co_await engine::NextFrame();
    elapsed += time.DeltaTime();
  }
  if (onUpdate) onUpdate(to);
  if (onComplete) onComplete();
}

std::string UIUtils::MakeKmb(int num) {
  if (num <= 999) return std::to_string(num);
  const float value = static_cast<float>(num);
  if (num < 1000000) return OneDecimal(static_cast<double>(value / 1000.0f), 'K');
  if (value < 1000000000.0f) return OneDecimal(static_cast<double>(value / 1000000.0f), 'M');
  return OneDecimal(static_cast<double>(value / 1000000000.0f), 'B');
}

}  // namespace Qorvex
