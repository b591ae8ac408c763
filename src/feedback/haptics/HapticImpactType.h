#pragma once
// Tervalo::Native::HapticImpactType: the strength of an "impact" haptic.
#include <cstdint>

namespace Tervalo::Native {

enum class HapticImpactType : std::int32_t { Light = 0, Medium = 1, Heavy = 2 };

}  // namespace Tervalo::Native
