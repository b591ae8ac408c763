#pragma once
// SaveMode: how a save request treats the save system's cool-down window.
//   Normal  writes unless the instance is inside its cool-down window
//   Force   always writes
//   Skip    never writes; the change stays in memory until a later save goes through
#include <cstdint>

namespace Tervalo::Lite::Utils {

enum class SaveMode : std::int32_t { Normal = 0, Force = 1, Skip = 2 };

}  // namespace Tervalo::Lite::Utils
