#pragma once
// Registration of the gameplay's types and its LevelInstaller slots.
//   RegisterGameplayTypes(types)  the components, records and assets, by the names content files use; call it
//   once per registry, after the areas below have registered theirs (Farebolt::RegisterGameTypes does it
//   all).
namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt {

void RegisterGameplayTypes(engine::reflect::TypeRegistry& types);

}  // namespace Farebolt
