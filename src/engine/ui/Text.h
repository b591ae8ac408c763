#pragma once
// engine::ui::Text: a line of text on a UI element: the string, its colour (Graphic::color), the
// font by name ("" for the default system font) and its size in layout units. Drawing is the
// renderer's; the state here is what the game sets and tests read. `alignment` places the lines
// inside the element's rectangle (default: centred both ways); text is not wrapped.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text final : public Graphic {
 public:
  std::string text;
  std::string font;
  float fontSize = 36.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace engine::ui
