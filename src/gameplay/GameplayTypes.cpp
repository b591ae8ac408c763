#include "gameplay/GameplayTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "gameplay/PowerTypes.h"

namespace Farebolt {

void RegisterGameplayTypes(engine::reflect::TypeRegistry& types) { RegisterPowerTypes(types); }

}  // namespace Farebolt
