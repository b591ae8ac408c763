#pragma once
// Qorvex::CountdownUI: a status line that replays its show animation for every message.
// GameMessageSignal (while enabled, whatever visualSettings.showMessage says): statusText takes the
// message; statusView is hidden at once and shown again (animated).
// Injected fields: m_signalBus, _mGameSettings (not read).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "framework/settings/GameSettings.h"
#include "framework/signals/LevelSignals.h"

namespace Farebolt::UI {
void RegisterUiInjectors();
}

namespace Qorvex {

class CountdownUI : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::View> statusView;
  engine::Ref<engine::ui::Text> statusText;

  void ShowCount(const GameMessageSignal& signal);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void Farebolt::UI::RegisterUiInjectors();
  engine::signals::SignalBus* m_signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  const GameSettings* _mGameSettings = nullptr;
};

}  // namespace Qorvex
