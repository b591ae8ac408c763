/*
 * Puts up the loading view in Awake when the settings ask for it and takes it down on
 * LevelStartSignal, heard between OnEnable and OnDisable.
 */
#include "ui/screens/LoadUI.h"

#include "framework/signals/LevelSignals.h"
#include "ui/screens/ScreenChecks.h"

namespace Farebolt::UI {

void LoadUI::Awake() {
  // Comes first because the view read below may be empty until this fills it.
  detail::FillView(*this, view);
  if (!_mGameSettings) return;
  if (engine::ui::View* v = view.Get(); v && _mGameSettings->visualSettings.showLoadingUI) v->InstantShow();
}

void LoadUI::OnEnable() {
  if (!m_signalBus || !_mGameSettings) {
    detail::ReportNotInjected(*this, "LoadUI");
    return;
  }
  subscriptions_.Subscribe<Qorvex::LevelStartSignal, &LoadUI::HideView>(*m_signalBus, this);
}

void LoadUI::OnDisable() { subscriptions_.Clear(); }

void LoadUI::HideView() {
  if (engine::ui::View* v = view.Get(); v && v->IsShowing()) v->Hide();
}

}  // namespace Farebolt::UI
