#pragma once
// Tervalo::Analytics::GAProgression: the analytics service's progression statuses, with the values the
// service expects on the wire.
#include <cstdint>
#include <string_view>

namespace Tervalo::Analytics {

enum class GAProgression : std::int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

constexpr std::string_view ToString(GAProgression status) {
  switch (status) {
    case GAProgression::Start:
      return "Start";
    case GAProgression::Complete:
      return "Complete";
    case GAProgression::Fail:
      return "Fail";
    case GAProgression::Undefined:
      break;
  }
  return "Undefined";
}

}  // namespace Tervalo::Analytics
