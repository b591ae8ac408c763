/*
 * Binds the DebugOptionsStartup class to its name string in the registry, with Behaviour as its
 * base type.
 */
#include "gameplay/debug/DebugTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"
#include "gameplay/debug/DebugOptionsStartup.h"

namespace Farebolt::Debug {

void RegisterDebugTypes(engine::reflect::TypeRegistry& types) {
  types.Component<DebugOptionsStartup>("DebugOptionsStartup").Base<engine::Behaviour>();
}

}  // namespace Farebolt::Debug
