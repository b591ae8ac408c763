#pragma once
// engine::ui::Image: a sprite on a UI element, tinted by Graphic::color. A Filled image shows only
// `fillAmount` (0..1) of itself, cut by `fillMethod` (horizontal and vertical from the left or
// bottom, radial from the top, clockwise); a Simple image shows all of it whatever the amount.
// An empty sprite draws a plain rectangle of the colour.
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

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1; NaN reads as 0

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
