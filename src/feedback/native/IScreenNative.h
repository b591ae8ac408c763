#pragma once
// Tervalo::Native::IScreenNative: where the screen's physical properties come from. ScreenAndroid
// asks the phone's Java side; ScreenEditor answers from the engine's own screen.
namespace Tervalo::Native {

class IScreenNative {
 public:
  virtual ~IScreenNative() = default;
  // The display's scale factor (density), as a whole number.
  virtual int GetScreenScaleFactor() = 0;
  // Pixels.
  virtual int GetScreenWidth() = 0;
  virtual int GetScreenHeight() = 0;
};

}  // namespace Tervalo::Native
