#pragma once
// engine::ui::RectTransform: the rectangle of a UI element, laid out in its parent's rectangle.
// It sits beside the object's Transform, which stays the truth for where the element is: the
// anchored position is read from and written to the Transform's local position, so tweens that
// move or scale the Transform move and scale the element, and hit testing sees it.
//
// Layout, in the parent's units (for a canvas, one unit is `scale factor` pixels):
//   anchors     anchorMin/anchorMax are fractions of the parent's rectangle; equal anchors pin the
//               element to one point, different ones stretch it with the parent
//   size        (anchorMax - anchorMin) * parent size + sizeDelta
//   pivot       the fraction of the element's own rectangle that its position names
//   position    the pivot sits at anchoredPosition from the anchors' reference point
// A RectTransform whose parent has none lays out against an empty parent rectangle at the origin.
// When a rectangle's size or pivot changes, every element below it keeps its anchored position.
// The screen rectangle is the axis-aligned bound of the four corners in world space; under a
// canvas, world space is screen pixels (Canvas.h).
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/ScreenRect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform final : public Component {
 public:
  // The object's RectTransform, added when it has none.
  static RectTransform& Require(GameObject& object);

  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 sizeDelta);
  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  // Keeps the anchored position.
  void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot);

  // The size of the element's own rectangle, in its parent's units.
  Vector2 RectSize() const;
  // The rectangle's lower left corner relative to the pivot (-size * pivot).
  Vector2 LocalRectMin() const { return -RectSize() * pivot_; }

  ScreenRect GetScreenRect() const;
  // The pivot in screen pixels, and placing it at a screen point (a popup under a world point).
  Vector2 ScreenPosition() const;
  void SetScreenPosition(Vector2 pixels);

  // The RectTransform of the parent object, or nullptr.
  RectTransform* ParentRect() const;

 private:
  Vector2 AnchorReference() const;  // the anchors' reference point in the parent's local space
  // Runs `change` to this rectangle while every element below keeps its anchored position.
  template <class F>
  void KeepingChildren(F&& change);

  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine::ui
