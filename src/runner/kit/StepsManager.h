#pragma once
// Qorvex::Runner::StepsManager: the steps of a bonus stretch. GetSteps() replaces `steps` with
// every StepBase on the object and below it, active objects only, in hierarchy order.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "runner/kit/StepBase.h"

namespace Qorvex::Runner {

class StepsManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<StepBase>> steps;

  void GetSteps();
};

}  // namespace Qorvex::Runner
