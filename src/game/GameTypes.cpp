/*
 * Hands one registry to each area's registration function in turn and keeps no state of its own,
 * so another registry needs its own full call.
 */
#include "game/GameTypes.h"

#include "analytics/AnalyticsTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "feedback/FeedbackTypes.h"
#include "framework/FrameworkTypes.h"
#include "gameplay/GameplayTypes.h"
#include "input/InputTypes.h"
#include "look/LookTypes.h"
#include "runner/kit/RunnerKitTypes.h"
#include "runner/path/RunnerPathTypes.h"
#include "runner/resources/RunnerResourceTypes.h"
#include "ui/UiTypes.h"

namespace Farebolt {

void RegisterGameTypes(engine::reflect::TypeRegistry& types) {
  Qorvex::RegisterFeedbackTypes(types);
  Qorvex::RegisterFrameworkTypes(types);
  Qorvex::RegisterInputTypes(types);
  RegisterRunnerPathTypes(types);
  Qorvex::Runner::RegisterRunnerKitTypes(types);
  Qorvex::Runner::RegisterRunnerResourceTypes(types);
  UI::RegisterUiTypes(types);
  Tervalo::Analytics::RegisterAnalyticsTypes(types);
  RegisterLookTypes(types);
  // Last, because gameplay components extend bases that the areas above have registered, such as
  // the runner's.
  RegisterGameplayTypes(types);
}

}  // namespace Farebolt
