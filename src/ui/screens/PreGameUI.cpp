/*
 * Shows the level number and starts the level from a button. A press fires LevelStartSignal, and
 * the subscribed Debug_StartGame sets _levelStarted, the flag that makes further presses and
 * starts do nothing. SetPreGameUI refreshes the number on enable and on each LevelLoadSignal.
 */
#include "ui/screens/PreGameUI.h"

#include <string>

#include "framework/signals/LevelSignals.h"
#include "ui/screens/ScreenChecks.h"

namespace Qorvex {

void PreGameUI::Awake() {
  Farebolt::UI::detail::FillView(*this, view);
  Farebolt::UI::detail::FillButton(*this, startButton);
}

void PreGameUI::OnEnable() {
  if (!_signalBus || !_storageManager) {
    Farebolt::UI::detail::ReportNotInjected(*this, "PreGameUI");
    return;
  }
  subscriptions_.Subscribe<LevelLoadSignal, &PreGameUI::SetPreGameUI>(*_signalBus, this);
  subscriptions_.Subscribe<LevelStartSignal, &PreGameUI::Debug_StartGame>(*_signalBus, this);
  if (engine::ui::Button* button = startButton.Get())
    _startListener.Listen(*button, button->OnClick(), [this] { StartGame(); });
  // Writes the number now, without waiting for the next LevelLoadSignal.
  SetPreGameUI();
}

void PreGameUI::OnDisable() {
  subscriptions_.Clear();
  _startListener.Reset();
}

void PreGameUI::SetPreGameUI() {
  engine::ui::Text* text = levelText.Get();
  if (!text) {
    engine::Log::Info("levelText is null");
    return;
  }
  text->text = "LEVEL " + std::to_string(_storageManager->CurrentLevel());
}

void PreGameUI::StartGame() {
  if (_levelStarted) return;
  _signalBus->Fire(LevelStartSignal{});  // our own Debug_StartGame runs inside and sets the flag
  if (engine::ui::View* v = view.Get()) v->Hide();
}

void PreGameUI::Debug_StartGame() {
  if (_levelStarted) return;
  if (engine::ui::View* v = view.Get()) v->Hide();
  // Set here and not in StartGame, so a start fired from elsewhere also blocks the button.
  _levelStarted = true;
}

}  // namespace Qorvex
