/*
 * Restarts the bar, colour and label from each multiplier signal, and at the level's end stops the
 * bar and shrinks the box. Both paths drive the same filler and parent, so each kills the running
 * fill tween before going on. An empty reference skips its own part only; the boarded multiplier
 * is stored first, whatever the view has to show.
 */
#include "gameplay/end/MultiplierView.h"

#include <algorithm>

#include <spdlog/fmt/fmt.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "framework/signals/LevelSignals.h"
#include "ui/score/BoardedMultiplier.h"

namespace Farebolt::Helper {

void MultiplierView::OnEnable() {
  if (!_signalBus) return;
  subscriptions_.Subscribe<FareboltSignals::MultiplierChangeSignal, &MultiplierView::OnMultiplierChange>(
      *_signalBus, this);
  subscriptions_.Subscribe<Qorvex::LevelCompleteSignal, &MultiplierView::Hide>(*_signalBus, this);
  subscriptions_.Subscribe<Qorvex::LevelFailSignal, &MultiplierView::Hide>(*_signalBus, this);
}

void MultiplierView::Hide() {
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  if (auto* fill = filler.Get()) tweens.Kill(engine::TweenTarget(*fill));
  // Texts are drawn at their font size whatever their scale, so the label goes at once and the
  // box's parts once it has shrunk (the box itself stays: its view holds the boarded multiplier).
  if (auto* text = multiplierText.Get()) text->SetEnabled(false);
  if (auto* p = parent.Get()) {
    // Ends a punch still running on the box, which would otherwise write the scale against the
    // shrink.
    tweens.Kill(p->GetGameObject());
    // The callback runs 0.25 s later, when the box may be gone, so it holds a Ref and checks it
    // again.
    engine::Ref<engine::Transform> box(p);
    tweens.Scale(*p, 0.0f, kHideTime).OnComplete([box] {
      if (auto* b = box.Get())
        for (engine::Transform* child : b->Children()) child->GetGameObject().SetActive(false);
    });
  }
}

void MultiplierView::OnDisable() {
  GetWorld().Module<UI::BoardedMultiplier>().Clear();
  subscriptions_.Clear();
}

void MultiplierView::OnMultiplierChange(const FareboltSignals::MultiplierChangeSignal& signal) {
  GetWorld().Module<UI::BoardedMultiplier>().Set(signal.ActiveMultiplier, signal.StartMultiplier);
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  if (auto* p = parent.Get()) tweens.PunchScale(*p, engine::Vector3(0.2f), 0.5f, 10, 1.0f);
  auto* fill = filler.Get();
  if (fill) {
    tweens.Kill(engine::TweenTarget(*fill));
    // 3 of 5 gives t = 0.6, which with the default colours is (0.4, 0.6, 0, 1); 7 of 5 is clamped
    // from 1.4 to 1. A zero start gives 0, the worst colour, without dividing.
    const float t = signal.StartMultiplier != 0.0f
                        ? std::clamp(signal.ActiveMultiplier / signal.StartMultiplier, 0.0f, 1.0f)
                        : 0.0f;
    fill->color = engine::Color::LerpUnclamped(worstColor, bestColor, t);
  }
  if (auto* text = multiplierText.Get()) text->text = fmt::format("X{:.1f}", signal.ActiveMultiplier);
  if (fill) {
    fill->SetFillAmount(1.0f);
    tweens.Float(
        engine::TweenTarget(*fill), [fill] { return fill->FillAmount(); },
        [fill](float v) { fill->SetFillAmount(v); }, 0.0f, signal.WaitTime);
  }
}

}  // namespace Farebolt::Helper
