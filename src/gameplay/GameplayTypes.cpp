#include "gameplay/GameplayTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "gameplay/debug/DebugTypes.h"

namespace Farebolt {

void RegisterGameplayTypes(engine::reflect::TypeRegistry& types) { Debug::RegisterDebugTypes(types); }

}  // namespace Farebolt
