#pragma once
// Farebolt::UI::ScreenShapePlacement: where an element goes on a landscape screen. The HUD is laid
// out for portrait (its authored anchors, pivot, position and scale); on a screen wider than tall
// the play area is the portrait column in the middle, and the elements carrying this component move
// aside into the columns left and right of it, or shrink to fit the shorter screen. Checked every
// frame (a window can be turned or resized); the portrait look is the one the element woke with.
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

namespace Farebolt::UI {

class ScreenShapePlacement : public engine::Behaviour {
 public:
  engine::Vector2 landscapeAnchorMin{0.5f, 0.5f};
  engine::Vector2 landscapeAnchorMax{0.5f, 0.5f};
  engine::Vector2 landscapePivot{0.5f, 0.5f};
  engine::Vector2 landscapePosition{0.0f, 0.0f};
  float landscapeScale = 1.0f;

  static bool IsLandscape(int width, int height) { return width > height; }
  void Apply();

 protected:
  void Awake() override;
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  struct Look {
    engine::Vector2 anchorMin, anchorMax, pivot, position;
    float scale = 1.0f;
  };
  void Put(const Look& look);

  Look portrait_{};
  int shape_ = -1;  // -1 unknown, 0 portrait, 1 landscape
};

}  // namespace Farebolt::UI
