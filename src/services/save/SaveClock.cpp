/*
 * Supplies the default clocks for saving, a steady one for elapsed seconds and the system one for
 * local calendar time, and formats the timestamp.
 */
#include "services/save/SaveClock.h"

#include <chrono>
#include <cstdio>

namespace Tervalo::Lite::Utils {
namespace {

double SecondsSinceFirstUse() {
  // Set on the first call only; a steady clock ignores changes to the system time.
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

SaveClock SaveClock::System() {
  SecondsSinceFirstUse();  // start counting now, not at the first save
  return SaveClock{&SecondsSinceFirstUse, &LocalNow};
}

std::string SaveClock::FormatTimestamp(const std::tm& time) {
  char text[96];
  // std::tm counts months from 0 and years from 1900: 11 and 126 print as 12 and 2026.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", time.tm_mon + 1, time.tm_mday,
                time.tm_year + 1900, time.tm_hour, time.tm_min, time.tm_sec);
  return text;
}

}  // namespace Tervalo::Lite::Utils
