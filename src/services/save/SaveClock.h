#pragma once
// SaveClock: the two clocks a save system reads.
//   realtimeSinceStartup  seconds of real time since start-up: the cool-down window. The game binds it
//                         to its World's clock; by default it counts from the first use in the process.
//   localNow              the local calendar time written as "_timestamp"; by default the system clock
//                         in the local time zone.
// Tests set both to fixed values.
#include <ctime>
#include <functional>
#include <string>

namespace Tervalo::Lite::Utils {

struct SaveClock {
  std::function<double()> realtimeSinceStartup;
  std::function<std::tm()> localNow;

  static SaveClock System();
  // "MM/dd/yyyy HH:mm:ss", 24-hour, every field zero-padded (12/18/2026 00:30:00).
  static std::string FormatTimestamp(const std::tm& time);
};

}  // namespace Tervalo::Lite::Utils
