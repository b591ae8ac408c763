#pragma once
// Farebolt::Helper::MultiplierView: the HUD's multiplier with a draining bar. On every
// MultiplierChangeSignal: parent punches its scale (0.2, 0.5 s, 10 vibrations, elasticity 1); the
// filler's tweens stop, its colour goes worst -> best by ActiveMultiplier / StartMultiplier (clamped
// to 0..1), the text reads "X" + the multiplier with one decimal, and the fill runs 1 -> 0 over
// WaitTime. The multiplier is also kept in the world's BoardedMultiplier (cleared when the view
// goes), where the win screen's stars read what was boarded.
// LevelCompleteSignal and LevelFailSignal: the train's clock is over, so the bar stops draining and
// parent shrinks away (scale 0 over 0.25 s, then its children go inactive; the label is switched off
// at once) instead of counting down beside the win or lose screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/signals/FareboltSignals.h"

namespace Farebolt::Helper {

class MultiplierView : public engine::Behaviour {
 public:
  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  engine::Ref<engine::Transform> parent;
  engine::Ref<engine::ui::Text> multiplierText;
  engine::Ref<engine::ui::Image> filler;
  engine::Color bestColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color worstColor{1.0f, 0.0f, 0.0f, 1.0f};

  static constexpr float kHideTime = 0.25f;

  void OnMultiplierChange(const FareboltSignals::MultiplierChangeSignal& signal);
  void Hide();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Farebolt::Helper
