#pragma once
// engine::ui::SwipeDirection: the direction a swipe gesture reports (values fixed: they are stored
// and sent as numbers).
namespace engine::ui {

enum class SwipeDirection {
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

const char* SwipeDirectionName(SwipeDirection direction);

}  // namespace engine::ui
