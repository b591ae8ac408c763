#pragma once
// Tervalo::Native::ScreenEditor: screen properties without the Java side: scale factor 1, and the
// engine's screen size in pixels (the input module's screen, read at each call).
#include "engine/pointer/Input.h"
#include "feedback/native/IScreenNative.h"

namespace Tervalo::Native {

class ScreenEditor final : public IScreenNative {
 public:
  // `input` must outlive this object.
  explicit ScreenEditor(const engine::Input& input) : input_(input) {}

  int GetScreenScaleFactor() override { return 1; }
  int GetScreenWidth() override { return input_.ScreenWidth(); }
  int GetScreenHeight() override { return input_.ScreenHeight(); }

 private:
  const engine::Input& input_;
};

}  // namespace Tervalo::Native
