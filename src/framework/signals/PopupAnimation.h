#pragma once
// Qorvex::PopupAnimation: how the popup overlay animates a GamePopupSignal. The overlay
// (GamePopupUI) nests it as GamePopupUI::PopupAnimation; it lives here so that the signal records
// do not depend on the screens. The zero value is what every firer that sets nothing gets.
namespace Qorvex {

enum class PopupAnimation : int {
  MoveUpAndFade = 0,
  ScalePop = 1,
  ScaleUpDownAndFade = 2,
};

}  // namespace Qorvex
