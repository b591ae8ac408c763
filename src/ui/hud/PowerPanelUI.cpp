#include "ui/hud/PowerPanelUI.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace Farebolt::UI {

using Helper::FareboltSignals;

void PowerPanelUI::OnEnable() {
  if (!_signalBus) return;
  subscriptions_.Subscribe<FareboltSignals::PowerupProgressSignal, &PowerPanelUI::OnProgress>(*_signalBus,
                                                                                              this);
  subscriptions_.Subscribe<FareboltSignals::PowerupStartSignal, &PowerPanelUI::OnStart>(*_signalBus, this);
  subscriptions_.Subscribe<FareboltSignals::PowerupEndSignal, &PowerPanelUI::OnEnd>(*_signalBus, this);
}

void PowerPanelUI::OnDisable() { subscriptions_.Clear(); }

void PowerPanelUI::Start() {
  if (auto* icon = iconImg.Get()) icon->SetEnabled(false);
}

void PowerPanelUI::OnProgress(const FareboltSignals::PowerupProgressSignal& signal) {
  fill_.Kill();
  if (auto* filler = fillerImg.Get()) filler->SetFillAmount(signal.Progress);
}

void PowerPanelUI::OnStart(const FareboltSignals::PowerupStartSignal& signal) {
  fill_.Kill();
  if (auto* filler = fillerImg.Get()) {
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

void PowerPanelUI::OnEnd() {
  if (auto* icon = iconImg.Get()) {
    icon->sprite.clear();
    icon->SetEnabled(false);
  }
}

}  // namespace Farebolt::UI
