/*
 * Shows a message view on a signal and uses a timed call to Hide to close it.
 */
#include "ui/overlays/GameMessageUI.h"

#include "ui/screens/ScreenChecks.h"

namespace Qorvex {

void GameMessageUI::OnEnable() {
  if (!_signalBus || !_gameSettings) {
    Farebolt::UI::detail::ReportNotInjected(*this, "GameMessageUI");
    return;
  }
  _signalBus->Subscribe<GameMessageSignal, &GameMessageUI::GameMessage>(this);
}

void GameMessageUI::OnDisable() {
  if (_signalBus) _signalBus->TryUnsubscribe<GameMessageSignal, &GameMessageUI::GameMessage>(this);
}

void GameMessageUI::GameMessage(const GameMessageSignal& signal) {
  // The settings are read unchecked because OnEnable subscribes only once it has found them set.
  if (!_gameSettings->visualSettings.showMessage) return;
  if (engine::ui::Text* text = message.Get()) {
    text->text = signal.Message;
    text->color = signal.TextColor;
  }
  if (engine::ui::View* v = view.Get()) {
    // Set before Show so that the scheduled Hide, not the view itself, ends the display.
    v->autoHideAfterShow = false;
    v->Show();
  }
  Invoke(&GameMessageUI::Hide, kShowTime);
}

void GameMessageUI::Hide() {
  engine::ui::View* v = view.Get();
  if (!v) return;
  v->Hide();
  v->autoHideAfterShow = true;
}

}  // namespace Qorvex
