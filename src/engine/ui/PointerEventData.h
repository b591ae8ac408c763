#pragma once
// engine::ui::PointerEventData: what a pointer handler is told. Positions are screen pixels; the
// object pointers are valid during the call only.
#include "engine/math/Types.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  Vector2 position{0.0f};       // where the pointer is now
  Vector2 delta{0.0f};          // how far it moved since the previous frame
  Vector2 pressPosition{0.0f};  // where it went down
  bool dragging = false;
  GameObject* hit = nullptr;  // the object under the pointer when it went down (or now, for up)
};

}  // namespace engine::ui
