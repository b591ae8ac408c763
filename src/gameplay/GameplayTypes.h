#pragma once
// Registration of the gameplay's types and its LevelInstaller slots.
//   RegisterGameplayTypes(types)  the components, records and assets, by the names content files use; call it
//   once per registry, after the areas below have registered theirs (Farebolt::RegisterGameTypes does it
//   all). Each room has its own registration beside its code (player/PlayerTypes.h,
//   obstacles/ObstacleTypes.h, end/EndTypes.h, camera/CameraTypes.h, alerts/AlertTypes.h,
//   feedback/FeedbackTypes.h, debug/DebugTypes.h, powerup/PowerupTypes.h, stack/StackTypes.h,
//   bonus/BonusTypes.h); this calls them in that order.
namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt {

void RegisterGameplayTypes(engine::reflect::TypeRegistry& types);

}  // namespace Farebolt
