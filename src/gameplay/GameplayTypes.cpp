#include "gameplay/GameplayTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace Farebolt {

void RegisterGameplayTypes(engine::reflect::TypeRegistry& types) { static_cast<void>(types); }

}  // namespace Farebolt
