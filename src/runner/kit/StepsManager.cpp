/*
 * Rebuilds a component's step list from its object tree on request; building aside and moving in
 * replaces the old handles instead of appending.
 */
#include "runner/kit/StepsManager.h"

#include "engine/core/GameObject.h"

namespace Qorvex::Runner {

void StepsManager::GetSteps() {
  std::vector<engine::Ref<StepBase>> found;
  for (StepBase* step : GetGameObject().GetComponentsInChildren<StepBase>()) found.emplace_back(step);
  steps = std::move(found);
}

}  // namespace Qorvex::Runner
