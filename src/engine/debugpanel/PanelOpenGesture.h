#pragma once
// engine::debugpanel::PanelOpenGesture: when the debug panel opens or closes, as on a phone: a
// press of three fingers at once, or the pointer held for kLongPressSeconds (real time) in the
// top-left corner (the left and top kCornerShare of the screen; pointer positions have the origin
// at the bottom left). Each gesture toggles once: a long press toggles when it reaches its time
// and not again until released; three fingers toggle when the third lands.
#include "engine/math/Types.h"

namespace engine::debugpanel {

class PanelOpenGesture {
 public:
  static constexpr float kLongPressSeconds = 1.0f;
  static constexpr float kCornerShare = 0.15f;

  // One frame: is the pointer held and where, the screen size, real seconds since the last call,
  // and how many fingers touch. True when the panel should toggle now.
  bool Update(bool held, Vector2 position, Vector2 screen, float realDt, int fingers);

 private:
  float heldTime_ = 0.0f;
  bool longPressFired_ = false;
  int lastFingers_ = 0;
};

}  // namespace engine::debugpanel
