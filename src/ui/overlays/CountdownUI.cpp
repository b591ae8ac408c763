/*
 * Shows each game message on a status line, writing the text before the view's show animation is
 * restarted. The signal subscription lasts from OnEnable to OnDisable.
 */
#include "ui/overlays/CountdownUI.h"

#include "ui/screens/ScreenChecks.h"

namespace Qorvex {

void CountdownUI::OnEnable() {
  if (!m_signalBus) {
    Farebolt::UI::detail::ReportNotInjected(*this, "CountdownUI");
    return;
  }
  subscriptions_.Subscribe<GameMessageSignal, &CountdownUI::ShowCount>(*m_signalBus, this);
}

void CountdownUI::OnDisable() { subscriptions_.Clear(); }

void CountdownUI::ShowCount(const GameMessageSignal& signal) {
  if (engine::ui::Text* text = statusText.Get()) text->text = signal.Message;
  if (engine::ui::View* v = statusView.Get()) {
    // Hiding at once first lets the show animation start over when a message arrives while the
    // line is still up.
    v->InstantHide();
    v->Show();
  }
}

}  // namespace Qorvex
