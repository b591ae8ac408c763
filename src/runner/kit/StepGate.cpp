/*
 * Shows the gate's multiplier as text at start and swings its doors open through tweens when
 * crossed.
 */
#include "runner/kit/StepGate.h"

#include <charconv>

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "runner/resources/PlayerResourceBase.h"

namespace Qorvex::Runner {

// to_chars gives the shortest exact form and ignores the locale: 2.0 becomes "X2" and 1.5 becomes
// "X1.5".
std::string StepGate::MultiplierLabel(float value) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return "X" + std::string(digits, result.ptr);
}

void StepGate::Start() {
  if (auto* text = multiplierText.Get()) text->text = MultiplierLabel(multiplier);
}

// The angles mirror each other so the doors part; each is handled alone, so a gate with one door
// still opens.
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
