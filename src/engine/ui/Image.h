#pragma once
// engine::ui::Image: a sprite on a UI element, tinted by Graphic::color. A Filled image shows only
// `fillAmount` (0..1) of itself, cut by `fillMethod` (horizontal and vertical from the left or
// bottom, radial from the top, clockwise); a Simple image shows all of it whatever the amount.
// An empty sprite draws a plain rectangle of the colour.
// With `sliceBorder` above 0 (layout units) a Simple image is drawn in nine parts: its corners keep
// that size on screen (never more than half the rectangle) and show the outer `sliceUv` (0..0.5) of
// the sprite at each side, the edges and the middle stretch. So one rounded-rectangle sprite makes
// panels of any size with round corners.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image final : public Graphic {
 public:
  std::string sprite;  // a sprite's name or content path
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float sliceBorder = 0.0f;  // layout units; 0: the sprite is stretched whole
  float sliceUv = 0.25f;     // the part of the sprite each border shows

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1; NaN reads as 0

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
