#pragma once
// Qorvex::SwipeDirection: the directions a touch-gesture listener reports for a swipe, carried by
// SwipeInputInstaller::SwipeGestureSignal.
namespace Qorvex {

enum class SwipeDirection : int {
  None = 0,
  UpLeft = 1,
  Up = 2,
  UpRight = 3,
  Left = 4,
  Right = 5,
  DownLeft = 6,
  Down = 7,
  DownRight = 8,
};

}  // namespace Qorvex
