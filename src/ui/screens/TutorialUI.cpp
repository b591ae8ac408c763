/*
 * Hides the tutorial view when a level starts; the subscription lasts from OnEnable to OnDisable
 * and is not made when the signal bus was not injected.
 */
#include "ui/screens/TutorialUI.h"

#include "framework/signals/LevelSignals.h"
#include "ui/screens/ScreenChecks.h"

namespace Qorvex {

void TutorialUI::Awake() { Farebolt::UI::detail::FillView(*this, view); }

void TutorialUI::OnEnable() {
  if (!m_signalBus) {
    Farebolt::UI::detail::ReportNotInjected(*this, "TutorialUI");
    return;
  }
  subscriptions_.Subscribe<LevelStartSignal, &TutorialUI::OnLevelStart>(*m_signalBus, this);
}

void TutorialUI::OnDisable() { subscriptions_.Clear(); }

void TutorialUI::OnLevelStart() {
  if (engine::ui::View* v = view.Get()) v->Hide();
}

}  // namespace Qorvex
