#pragma once
// Qorvex::GameMessageUI: a centred message for two seconds.
//   GameMessageSignal  (while enabled; nothing with visualSettings.showMessage off) message takes the
//                      text and colour; the view's automatic hide is turned off and the view shown
//                      (animated); Hide is called 2 s of game time later
//   Hide               hides the view (animated) and turns its automatic hide back on
// Each message schedules its own Hide: a second message 1 s after the first is hidden by the first's,
// 1 s after it appeared.
// Injected fields: _signalBus, _gameSettings.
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

class GameMessageUI : public engine::Behaviour {
 public:
  static constexpr float kShowTime = 2.0f;  // seconds

  engine::Ref<engine::ui::View> view;
  engine::Ref<engine::ui::Text> message;

  void GameMessage(const GameMessageSignal& signal);
  void Hide();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void Farebolt::UI::RegisterUiInjectors();
  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  const GameSettings* _gameSettings = nullptr;
};

}  // namespace Qorvex
