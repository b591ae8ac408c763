/*
 * Animates one star by running a fill tween and a punch on the same image, with only the fill
 * deciding when completeEvent is called.
 */
#include "ui/score/Star.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"

namespace Qorvex {

void Star::Start() {
  if (engine::ui::Image* fill = starFill.Get()) fill->SetFillAmount(0.0f);
}

void Star::FillStar(float timeToFill, std::function<void()> completeEvent) {
  engine::ui::Image* fill = starFill.Get();
  // Without a fill image nothing plays and completeEvent is not called.
  if (!fill) return;
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  engine::Tween filling = engine::ui::UiTweens::Fill(tweens, *fill, 1.0f, timeToFill);
  if (completeEvent) filling.OnComplete(std::move(completeEvent));
  // The punch has its own fixed length: with a timeToFill of 1 s it ends halfway through the fill.
  tweens.PunchScale(fill->GetTransform(), engine::Vector3(kPunch), kPunchTime, 10, 1.0f);
}

}  // namespace Qorvex
