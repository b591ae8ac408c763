/*
 * The filler has two writers: progress signals set it directly, and a ride drains it with a tween.
 * fill_ is the handle that lets either signal stop the drain before writing its own value.
 * Visibility goes through ShowPanel, while the icon is switched separately and appears only for a
 * ride.
 */
#include "ui/hud/PowerPanelUI.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

namespace Farebolt::UI {

using Helper::FareboltSignals;

void PowerPanelUI::OnEnable() {
  // Without a bus nothing is heard, and the panel stays as Start leaves it.
  if (!_signalBus) return;
  subscriptions_.Subscribe<FareboltSignals::PowerupProgressSignal, &PowerPanelUI::OnProgress>(*_signalBus,
                                                                                              this);
  subscriptions_.Subscribe<FareboltSignals::PowerupStartSignal, &PowerPanelUI::OnStart>(*_signalBus, this);
  subscriptions_.Subscribe<FareboltSignals::PowerupEndSignal, &PowerPanelUI::OnEnd>(*_signalBus, this);
}

void PowerPanelUI::OnDisable() { subscriptions_.Clear(); }

void PowerPanelUI::Start() {
  if (auto* icon = iconImg.Get()) icon->SetEnabled(false);
  ShowPanel(false);
}

void PowerPanelUI::ShowPanel(bool shown) {
  // Hiding by alpha does not deactivate an object, so the component stays subscribed and can hear
  // the signal that shows it again.
  if (auto* g = group.Get()) g->SetAlpha(shown ? 1.0f : 0.0f);
}

void PowerPanelUI::OnProgress(const FareboltSignals::PowerupProgressSignal& signal) {
  fill_.Kill();
  if (auto* filler = fillerImg.Get()) filler->SetFillAmount(signal.Progress);
  ShowPanel(signal.Progress > 0.0f);
}

void PowerPanelUI::OnStart(const FareboltSignals::PowerupStartSignal& signal) {
  fill_.Kill();
  ShowPanel(true);
  if (auto* filler = fillerImg.Get()) {
    // Filled first so that the drain starts from full, whatever charge was showing.
    filler->SetFillAmount(1.0f);
    fill_ = GetWorld().Module<engine::TweenManager>().Float(
        *filler, [filler] { return filler->FillAmount(); }, [filler](float v) { filler->SetFillAmount(v); },
        0.0f, signal.Duration);
  }
  if (auto* icon = iconImg.Get()) {
    icon->sprite = activeSprite;
    icon->SetEnabled(true);
  }
}

// The fill amount is not reset here; the next progress or start signal writes it.
void PowerPanelUI::OnEnd() {
  ShowPanel(false);
  if (auto* icon = iconImg.Get()) {
    icon->sprite.clear();
    icon->SetEnabled(false);
  }
}

}  // namespace Farebolt::UI
