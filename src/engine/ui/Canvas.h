#pragma once
// engine::ui::Canvas: the root of a screen-space UI. It lays its own rectangle over the whole
// screen (the input module's screen size): its object sits at the screen's centre, scaled by the
// scale factor, and its RectTransform is screen size / scale factor units big with a centred pivot.
// So below a canvas, world space is screen pixels and one layout unit is `scale factor` pixels.
// Canvases are drawn and hit in `sortingOrder` (then creation) order, later ones on top; a canvas
// inside another is part of the outer one. The UI event system (EventSystem.h) lays the canvases
// out again whenever the screen changes or a canvas is enabled, and before it hit-tests them; the
// renderer does before it draws one. Refresh() does it at once, and is what a change of
// referenceResolution or matchWidthOrHeight made in code needs. Not every frame: a scene may keep
// many canvases (every train compartment's label) that then cost nothing while nothing changes.
// With a `referenceResolution` (both sides above 0) the scale factor follows the screen: the
// layout is authored for that size and scaled by width, by height, or between them in log space
// (`matchWidthOrHeight` 0 = width, 1 = height), so a HUD keeps its proportions on any window.
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine::ui {

class RectTransform;

class Canvas final : public Component {
 public:
  int sortingOrder = 0;
  Vector2 referenceResolution{0.0f};  // zero: the scale factor is set by hand
  float matchWidthOrHeight = 0.5f;

  float ScaleFactor() const { return scaleFactor_; }
  // Throws std::invalid_argument for a factor that is not above 0.
  void SetScaleFactor(float scaleFactor);
  Vector2 ScreenSize() const;
  RectTransform& Rect() const;
  // A canvas inside no other canvas: laid over the screen, walked by hit testing.
  bool IsRoot() const;
  void Refresh();

  // The nearest canvas at or above the object (nullptr when there is none).
  static Canvas* Of(const GameObject& object);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1.0f;
};

}  // namespace engine::ui
