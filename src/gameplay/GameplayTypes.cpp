#include "gameplay/GameplayTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "gameplay/PlayTypes.h"

namespace Farebolt {

void RegisterGameplayTypes(engine::reflect::TypeRegistry& types) { RegisterPlayTypes(types); }

}  // namespace Farebolt
