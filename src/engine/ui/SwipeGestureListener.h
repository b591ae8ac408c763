#pragma once
// engine::ui::SwipeGestureListener: recognises swipes of the primary pointer anywhere on the screen
// and reports each on onGestureAction, with its direction.
//
// A swipe is reported once per press, in the first frame in which the pointer, still held, is at
// least minimumDistance pixels from where it went down; its direction is that of the line from the
// press point to the pointer then (DirectionOf). The press then counts as spent until it is
// released; a press that never gets that far reports nothing.
// Directions, by the angle of the line (0° pointing right, counter-clockwise, y up):
//   with diagonals   eight 45° sectors centred on the directions: Right is [-22.5°, 22.5°),
//                    UpRight [22.5°, 67.5°), Up [67.5°, 112.5°), and so on round the circle
//   without          four 90° sectors: Right [-45°, 45°), Up [45°, 135°), Left, Down
// A line exactly on a border belongs to the sector counter-clockwise of it. Lines shorter than the
// minimum distance are None.
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "engine/ui/EventList.h"
#include "engine/ui/SwipeDirection.h"

namespace engine::ui {

struct TouchInfo {
  Vector2 startPosition{0.0f};    // where the pointer went down
  Vector2 currentPosition{0.0f};  // where it was when the swipe was recognised
  SwipeDirection direction = SwipeDirection::None;
};

class SwipeGestureListener final : public Behaviour {
 public:
  float minimumDistance = 50.0f;  // pixels
  bool diagonals = true;
  EventList<const TouchInfo&> onGestureAction;

  static SwipeDirection DirectionOf(Vector2 delta, float minimumDistance, bool diagonals = true);

  void Update() override;

 protected:
  void OnDisable() override { tracking_ = false; }

 private:
  bool tracking_ = false;
  Vector2 start_{0.0f};
};

}  // namespace engine::ui
