#pragma once
// Tervalo::Native::ScreenAndroid: the screen's properties from the Java class
// "com.tervalo.tervalonative.ScreenPropertiesActivity", through the installed Java bridge (the
// desktop stand-in off the phone). Every call goes to the class's activity object (Instance()),
// fetched on first use and kept (see JavaActivity.h).
//   GetScreenScaleFactor()  getScreenScaleFactor() (a Java float) to the nearest whole number,
//                           halves to the even neighbour: 1.5 → 2, 2.5 → 2, 2.625 → 3, 3.5 → 4
//   GetScreenWidth/Height() getScreenWidth() / getScreenHeight() (Java ints), unchanged
// Results are not validated; a bridge failure surfaces as the bridge's BridgeError. A scale factor
// that no int holds (NaN, out of range) reads as 0 or the nearest int limit rather than undefined.
#include <string_view>

#include "engine/bridge/JavaObject.h"
#include "feedback/native/IScreenNative.h"

namespace Tervalo::Native {

class ScreenAndroid final : public IScreenNative {
 public:
  static constexpr std::string_view kClassName = "com.tervalo.tervalonative.ScreenPropertiesActivity";

  int GetScreenScaleFactor() override;
  int GetScreenWidth() override;
  int GetScreenHeight() override;

  // The class's activity object, shared by every ScreenAndroid.
  static const engine::bridge::JavaObject& Instance();
  // Nearest int, ties to even.
  static int RoundHalfToEven(float value);
};

}  // namespace Tervalo::Native
