/*
 * Validates and labels a gate's multiplier at start, and swings its doors open when crossed. Start
 * settles the value that GetMultiplier returns from then on, while Cross only starts tweens and
 * leaves the multiplier alone.
 */
#include "runner/kit/StepGate.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/ShortestText.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "runner/resources/PlayerResourceBase.h"

namespace Qorvex::Runner {

std::string StepGate::MultiplierLabel(float value) { return "X" + engine::ShortestText(value); }

void StepGate::Start() {
  // The field's default of 0 fails this check, so a gate left unset logs the error and shows "X1".
  if (!ValidMultiplier(multiplier)) {
    engine::Log::Error("StepGate '{}': multiplier must be above 0 and at most {}, not {}; it multiplies by 1",
                       GetGameObject().Name(), kMaxMultiplier, multiplier);
    // Replaced before the label is built, so text and value agree.
    multiplier = 1.0f;
  }
  if (auto* text = multiplierText.Get()) text->text = MultiplierLabel(multiplier);
}

void StepGate::Cross() {
  auto& tweens = GetWorld().Module<engine::TweenManager>();
  if (auto* door = leftGate.Get())
    tweens.LocalRotate(door->GetTransform(), {0.0f, -90.0f, 0.0f}, kOpenTime,
                       engine::RotateMode::LocalAxisAdd);
  if (auto* door = rightGate.Get())
    tweens.LocalRotate(door->GetTransform(), {0.0f, 90.0f, 0.0f}, kOpenTime,
                       engine::RotateMode::LocalAxisAdd);
}

}  // namespace Qorvex::Runner
