#pragma once
// engine::ui::Graphic: the base of what a UI element draws (Text, Image): a colour and whether the
// pointer can hit it. Hit testing (EventSystem.h) finds graphics, top-most first, and hands the
// event to the first handler at or above the graphic's object. An element gets a RectTransform
// when its graphic wakes.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform& Rect() const;

 protected:
  void Awake() override;
};

}  // namespace engine::ui
