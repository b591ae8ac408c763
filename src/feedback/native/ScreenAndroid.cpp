#include "feedback/native/ScreenAndroid.h"

#include <cmath>
#include <limits>

#include "feedback/native/JavaActivity.h"

namespace Tervalo::Native {
namespace {

// Kept for the life of the program and never released, as the phone's class handles are.
JavaActivity& Activity() {
  static auto* activity = new JavaActivity(std::string(ScreenAndroid::kClassName));
  return *activity;
}

}  // namespace

const engine::bridge::JavaObject& ScreenAndroid::Instance() { return Activity().Instance(); }

int ScreenAndroid::RoundHalfToEven(float value) {
  if (std::isnan(value)) return 0;
  const double v = value;
  double rounded = std::floor(v + 0.5);
  // Exactly half-way: floor(v + 0.5) went up; go to the even one of the two neighbours instead.
  if (rounded - v == 0.5 && std::fmod(rounded, 2.0) != 0.0) rounded -= 1.0;
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

int ScreenAndroid::GetScreenScaleFactor() {
  return RoundHalfToEven(Instance().Call<float>("getScreenScaleFactor"));
}
int ScreenAndroid::GetScreenWidth() { return Instance().Call<int>("getScreenWidth"); }
int ScreenAndroid::GetScreenHeight() { return Instance().Call<int>("getScreenHeight"); }

}  // namespace Tervalo::Native
