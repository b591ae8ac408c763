#include "look/LookTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace Farebolt {

void RegisterLookTypes(engine::reflect::TypeRegistry& types) { static_cast<void>(types); }

}  // namespace Farebolt
