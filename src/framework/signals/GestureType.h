#pragma once
// Qorvex::GestureType: the gesture hint that GameGestureSignal asks the gesture overlay to show.
// The overlay (GameGestureUI) nests it as GameGestureUI::GestureType; it lives here so that the
// signal records do not depend on the screens.
namespace Qorvex {

enum class GestureType : int {
  None = 0,
  Cursor = 1,
  Tap = 2,
  Drag = 3,
  SwipeUp = 4,
  SwipeDown = 5,
  SwipeLeft = 6,
  SwipeRight = 7,
};

}  // namespace Qorvex
