#pragma once
// engine::PointerSample: the primary pointer (the mouse's first button, the first finger) as a source
// reports it at one moment: held or not, and where, in pixels with the origin at the bottom left of
// the screen and y up. Sources that receive window coordinates (origin top left) flip y themselves.
#include "engine/math/Types.h"

namespace engine {

struct PointerSample {
  bool held = false;
  Vector2 position{0.0f, 0.0f};

  bool operator==(const PointerSample&) const = default;
};

}  // namespace engine
