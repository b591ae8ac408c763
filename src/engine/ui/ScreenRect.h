#pragma once
// engine::ui::ScreenRect: an axis-aligned rectangle in screen pixels (origin bottom left, y up).
// Its edges belong to it: a point on the border is inside.
#include "engine/math/Types.h"

namespace engine::ui {

struct ScreenRect {
  Vector2 min{0.0f};
  Vector2 max{0.0f};

  Vector2 Size() const { return max - min; }
  Vector2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const ScreenRect&) const = default;
};

}  // namespace engine::ui
