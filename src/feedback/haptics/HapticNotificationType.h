#pragma once
// Tervalo::Native::HapticNotificationType: the kind of a "notification" haptic.
#include <cstdint>

namespace Tervalo::Native {

enum class HapticNotificationType : std::int32_t { Success = 0, Warning = 1, Error = 2 };

}  // namespace Tervalo::Native
