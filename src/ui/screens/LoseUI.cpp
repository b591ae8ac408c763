/*
 * Answers a failed level by showing the lose view after a delay, or by reloading at once. The
 * instant restart and the retry button both end in LoseButtonClick, which fires the reload signal.
 * OnEnable subscribes and listens after its null checks, so the handlers it connects use the
 * injected fields unchecked.
 */
#include "ui/screens/LoseUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "framework/signals/LevelSignals.h"
#include "ui/screens/ScreenChecks.h"

namespace Qorvex {

void LoseUI::Awake() {
  Farebolt::UI::detail::FillView(*this, view);
  Farebolt::UI::detail::FillButton(*this, loadNextButton);
}

void LoseUI::OnEnable() {
  if (!_signalBus || !_gameSettings || !_generalSettings || !_storageManager) {
    Farebolt::UI::detail::ReportNotInjected(*this, "LoseUI");
    return;
  }
  subscriptions_.Subscribe<LevelFailSignal, &LoseUI::ShowViewAfter>(*_signalBus, this);
  if (engine::ui::Button* button = loadNextButton.Get())
    _retryListener.Listen(*button, button->OnClick(), [this] { LoseButtonClick(); });
}

void LoseUI::OnDisable() {
  subscriptions_.Clear();
  _retryListener.Reset();
}

void LoseUI::ShowViewAfter() {
  if (_generalSettings->levelSettings.instantRestart) {
    LoseButtonClick();
    // Leaves before Invoke, so an instant restart schedules no lose screen.
    return;
  }
  Invoke(&LoseUI::ShowView, _gameSettings->visualSettings.showLoseUIAfter);
}

void LoseUI::ShowView() {
  if (engine::ui::Text* text = levelCompleteText.Get())
    text->text = "LEVEL " + std::to_string(_storageManager->CurrentLevel()) + " FAIL";
  // Shrunk before Show so the panel is not seen at full size first.
  if (engine::GameObject* panel = losePnl.Get()) panel->GetTransform().SetLocalScale(engine::Vector3(0.0f));
  if (engine::ui::View* v = view.Get()) v->Show();
}

void LoseUI::LoseButtonClick() { _signalBus->Fire(LevelLoadSameSignal{}); }

}  // namespace Qorvex
