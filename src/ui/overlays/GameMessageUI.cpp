/*
 * Shows a game message and schedules its hiding, taking over from the view's automatic hide in the
 * meantime. GameMessage switches that hide off, and Hide, run by the timer, switches it back on.
 */
#include "ui/overlays/GameMessageUI.h"

#include "ui/screens/ScreenChecks.h"

namespace Qorvex {

void GameMessageUI::OnEnable() {
  if (!_signalBus || !_gameSettings) {
    Farebolt::UI::detail::ReportNotInjected(*this, "GameMessageUI");
    return;
  }
  subscriptions_.Subscribe<GameMessageSignal, &GameMessageUI::GameMessage>(*_signalBus, this);
}

void GameMessageUI::OnDisable() { subscriptions_.Clear(); }

void GameMessageUI::GameMessage(const GameMessageSignal& signal) {
  // _gameSettings needs no null check here because OnEnable subscribes only when it is set.
  if (!_gameSettings->visualSettings.showMessage) return;
  if (engine::ui::Text* text = message.Get()) {
    text->text = signal.Message;
    text->color = signal.TextColor;
  }
  if (engine::ui::View* v = view.Get()) {
    // Set before Show, so that the view does not hide itself ahead of the timed Hide.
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
