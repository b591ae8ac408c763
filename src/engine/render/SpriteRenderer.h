#pragma once
// engine::render::SpriteRenderer: a sprite drawn in the world (a label on a gate, a sign), tinted by
// `color`. The sprite is named the way UI images name theirs (a sprite's name or content path); an
// empty sprite draws nothing. Drawing is the renderer's; the state here is what the game sets.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine::render {

class SpriteRenderer final : public Component {
 public:
  std::string sprite;
  Color color = Color::White();
};

}  // namespace engine::render
