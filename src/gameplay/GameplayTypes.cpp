#include "gameplay/GameplayTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "gameplay/BonusTypes.h"
#include "gameplay/PlayTypes.h"
#include "gameplay/PowerTypes.h"
#include "gameplay/debug/DebugTypes.h"

namespace Farebolt {

void RegisterGameplayTypes(engine::reflect::TypeRegistry& types) {
  RegisterPlayTypes(types);
  Debug::RegisterDebugTypes(types);
  RegisterPowerTypes(types);
  RegisterBonusTypes(types);
}

}  // namespace Farebolt
