#pragma once
// Qorvex::SwipeDirection: the directions a touch-gesture listener reports for a swipe, carried by
// SwipeInputInstaller::SwipeGestureSignal. It is the UI view framework's own value set, so a
// listener's report passes on unchanged.
#include "engine/ui/SwipeDirection.h"

namespace Qorvex {

using SwipeDirection = engine::ui::SwipeDirection;

}  // namespace Qorvex
