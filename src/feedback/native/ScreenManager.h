#pragma once
// Tervalo::Native::ScreenManager: the entry point to the screen's properties; forwards each call to
// its IScreenNative. Made without an argument it always uses a new ScreenAndroid (the desktop has
// the Java stand-in, so that holds off the phone too). A platform with no Java bridge at all passes
// its own implementation (a ScreenEditor) instead.
#include <memory>

#include "feedback/native/IScreenNative.h"

namespace Tervalo::Native {

class ScreenManager {
 public:
  ScreenManager();
  // Throws std::invalid_argument for a null implementation.
  explicit ScreenManager(std::unique_ptr<IScreenNative> screenNative);

  int GetScreenScaleFactor() { return _screenNative->GetScreenScaleFactor(); }
  int GetScreenWidth() { return _screenNative->GetScreenWidth(); }
  int GetScreenHeight() { return _screenNative->GetScreenHeight(); }

 private:
  std::unique_ptr<IScreenNative> _screenNative;
};

}  // namespace Tervalo::Native
