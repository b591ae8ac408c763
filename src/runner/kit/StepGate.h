#pragma once
// Qorvex::Runner::StepGate: a two-door gate with a multiplier.
// - Start: a multiplier outside (0, kMaxMultiplier] (or not a number) is refused: an error naming
//   the gate, and the gate multiplies by 1 (the linter reports it too). Then multiplierText shows "X"
//   followed by the multiplier in the default number format (the shortest text that reads back as
//   the same float: "X2", "X1.5").
// - GetMultiplier() is `multiplier`; CanCross() is always true.
// - Cross(): leftGate turns −90° and rightGate +90° about their own up axes over 0.5 s (added in
//   local axes, the tween library's default ease), opening outwards. Each missing door is skipped.
// _playerResource and scoreToCross are kept for level content; the gate does not use them.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "runner/kit/StepBase.h"

namespace Qorvex::Runner {

class PlayerResourceBase;

class StepGate : public StepBase {
 public:
  static constexpr float kOpenTime = 0.5f;
  static constexpr float kMaxMultiplier = 100.0f;
  static bool ValidMultiplier(float value) { return value > 0.0f && value <= kMaxMultiplier; }

  engine::Ref<PlayerResourceBase> _playerResource;
  engine::Ref<engine::GameObject> leftGate;
  engine::Ref<engine::GameObject> rightGate;
  engine::Ref<engine::ui::Text> multiplierText;
  float scoreToCross = 0.0f;
  float multiplier = 0.0f;

  float GetMultiplier() override { return multiplier; }
  bool CanCross() override { return true; }
  void Cross() override;

  void Start() override;

  // "X" and the value in the default number format.
  static std::string MultiplierLabel(float value);
};

}  // namespace Qorvex::Runner
