#pragma once
// Qorvex::Runner::StepBase: a step of a kit level's bonus stretch (a gate with a multiplier). What
// the level content asks of a step, in slot order: its multiplier, whether it can be crossed, and
// crossing it.
#include "engine/core/Behaviour.h"

namespace Qorvex::Runner {

class StepBase : public engine::Behaviour {
 public:
  virtual float GetMultiplier() = 0;
  virtual bool CanCross() = 0;
  virtual void Cross() = 0;
};

}  // namespace Qorvex::Runner
