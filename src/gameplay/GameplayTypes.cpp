#include "gameplay/GameplayTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "gameplay/alerts/AlertTypes.h"
#include "gameplay/bonus/BonusTypes.h"
#include "gameplay/camera/CameraTypes.h"
#include "gameplay/debug/DebugTypes.h"
#include "gameplay/end/EndTypes.h"
#include "gameplay/feedback/FeedbackTypes.h"
#include "gameplay/obstacles/ObstacleTypes.h"
#include "gameplay/player/PlayerTypes.h"
#include "gameplay/powerup/PowerupTypes.h"
#include "gameplay/stack/StackTypes.h"

namespace Farebolt {

// Each room registers its own; a room's bases come from the rooms before it or the areas below.
void RegisterGameplayTypes(engine::reflect::TypeRegistry& types) {
  RegisterPlayerTypes(types);
  RegisterObstacleTypes(types);
  RegisterEndTypes(types);
  RegisterCameraTypes(types);
  RegisterAlertTypes(types);
  RegisterFeedbackTypes(types);
  Debug::RegisterDebugTypes(types);
  RegisterPowerupTypes(types);
  RegisterStackTypes(types);
  RegisterBonusTypes(types);
}

}  // namespace Farebolt
