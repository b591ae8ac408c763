#pragma once
// Tervalo::Native::HapticProfile: one vibration, how long (milliseconds) and how strong (the Android
// amplitude scale, 1..255).
#include <cstdint>

namespace Tervalo::Native {

struct HapticProfile {
  std::int32_t milliSeconds = 0;
  std::int32_t amplitude = 0;

  bool operator==(const HapticProfile&) const = default;
};

}  // namespace Tervalo::Native
