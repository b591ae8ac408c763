/*
 * Turns per-frame input into one-frame toggles by comparing it with the finger count, hold time
 * and fired flag kept from earlier calls.
 */
#include "engine/debugpanel/PanelOpenGesture.h"

namespace engine::debugpanel {

bool PanelOpenGesture::Update(bool held, Vector2 position, Vector2 screen, float realDt, int fingers) {
  bool toggle = fingers >= 3 && lastFingers_ < 3;
  lastFingers_ = fingers;
  const bool inCorner =
      position.x <= screen.x * kCornerShare && position.y >= screen.y * (1.0f - kCornerShare);
  if (!held || !inCorner) {
    heldTime_ = 0.0f;
    // Leaving the corner mid-press keeps longPressFired_, so returning cannot fire again.
    if (!held) longPressFired_ = false;
    return toggle;
  }
  heldTime_ += realDt;
  if (!longPressFired_ && heldTime_ >= kLongPressSeconds) {
    longPressFired_ = true;
    toggle = !toggle;
  }
  return toggle;
}

}  // namespace engine::debugpanel
