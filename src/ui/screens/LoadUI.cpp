/*
 * Puts the loading cover up on waking and takes it down when a level starts; Awake resolves the
 * view first because both the instant show and the later hide read it.
 */
#include "ui/screens/LoadUI.h"

#include "framework/signals/LevelSignals.h"
#include "ui/screens/ScreenChecks.h"

namespace Farebolt::UI {

void LoadUI::Awake() {
  detail::FillView(*this, view);
  // Missing settings are passed over silently here; OnEnable is where the missing injection gets
  // reported.
  if (!_mGameSettings) return;
  if (engine::ui::View* v = view.Get(); v && _mGameSettings->visualSettings.showLoadingUI) v->InstantShow();
}

void LoadUI::OnEnable() {
  if (!m_signalBus || !_mGameSettings) {
    detail::ReportNotInjected(*this, "LoadUI");
    return;
  }
  m_signalBus->Subscribe<Qorvex::LevelStartSignal, &LoadUI::HideView>(this);
}

void LoadUI::OnDisable() {
  if (m_signalBus) m_signalBus->TryUnsubscribe<Qorvex::LevelStartSignal, &LoadUI::HideView>(this);
}

void LoadUI::HideView() {
  if (engine::ui::View* v = view.Get(); v && v->IsShowing()) v->Hide();
}

}  // namespace Farebolt::UI
