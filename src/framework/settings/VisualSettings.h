#pragma once
// Qorvex::VisualSettings: what the screens show and how (part of GameSettings). Read-only at run time.
#include <string>

#include "engine/tween/Ease.h"

namespace Qorvex {

class VisualSettings {
 public:
  std::string _sectionName = "Visual Settings";  // a label for the authoring view only
  bool loadUI = true;                            // UIManager creates the main canvas
  bool showLoadingUI = false;
  float showWinUIAfter = 0.0f;   // seconds
  float showLoseUIAfter = 2.0f;  // seconds
  bool showCurrencyUiInGame = false;
  bool showPopup = true;
  bool showCurrencyPopup = true;
  engine::Ease currencyPopupEase = engine::Ease::Linear;
  float currencyMoveTime = 1.0f;  // seconds
  bool showMessage = true;
  bool showGestures = true;
};

}  // namespace Qorvex
