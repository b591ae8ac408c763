#pragma once
// Registration of the debug options' start-up component ("DebugOptionsStartup") for content; called by
// Farebolt::RegisterGameplayTypes.
namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt::Debug {

void RegisterDebugTypes(engine::reflect::TypeRegistry& types);

}  // namespace Farebolt::Debug
