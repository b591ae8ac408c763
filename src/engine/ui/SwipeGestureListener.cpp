/*
 * Turns the pointer's displacement since its press into a direction and reports it at most once
 * per press. Update carries the press point and the tracking flag from frame to frame, while
 * DirectionOf is a pure function of its arguments.
 */
#include "engine/ui/SwipeGestureListener.h"

#include <cmath>
#include <numbers>

#include "engine/core/World.h"
#include "engine/pointer/Input.h"

namespace engine::ui {

const char* SwipeDirectionName(SwipeDirection direction) {
  static constexpr const char* kNames[] = {"None",  "UpLeft",   "Up",   "UpRight",  "Left",
                                           "Right", "DownLeft", "Down", "DownRight"};
  const int i = static_cast<int>(direction);
  // The table is indexed by the enumerator's number, so its order must follow the enum; a number
  // outside 0 to 8 gives "?".
  return i >= 0 && i < 9 ? kNames[i] : "?";
}

SwipeDirection SwipeGestureListener::DirectionOf(Vector2 delta, float minimumDistance, bool diagonals) {
  // With a minimum of 0 a zero line would pass the length test, and its angle of 0 would read as
  // Right.
  if (glm::dot(delta, delta) < minimumDistance * minimumDistance || delta == Vector2(0.0f))
    return SwipeDirection::None;
  float degrees = std::atan2(delta.y, delta.x) * 180.0f / std::numbers::pi_v<float>;
  if (degrees < 0.0f) degrees += 360.0f;
  using enum SwipeDirection;
  if (diagonals) {
    static constexpr SwipeDirection kEight[] = {Right, UpRight, Up, UpLeft, Left, DownLeft, Down, DownRight};
    // The modulo wraps the last half sector: 350° gives floor(372.5 / 45) = 8, which becomes 0,
    // Right.
    return kEight[static_cast<int>(std::floor((degrees + 22.5f) / 45.0f)) % 8];
  }
  static constexpr SwipeDirection kFour[] = {Right, Up, Left, Down};
  return kFour[static_cast<int>(std::floor((degrees + 45.0f) / 90.0f)) % 4];
}

void SwipeGestureListener::Update() {
  const Input& input = GetWorld().Module<Input>();
  const Vector2 p = input.PointerPosition();
  if (input.PointerWentDown()) {
    tracking_ = true;
    start_ = p;
  }
  if (!input.PointerHeld()) {
    tracking_ = false;
    return;
  }
  if (!tracking_) return;
  const SwipeDirection direction = DirectionOf(p - start_, minimumDistance, diagonals);
  if (direction == SwipeDirection::None) return;
  // Spent before the handlers run, so further movement in this hold reports nothing.
  tracking_ = false;
  onGestureAction.Invoke(TouchInfo{start_, p, direction});
}

}  // namespace engine::ui
