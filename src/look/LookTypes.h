#pragma once
// Registration of the look setters' and screen effects' types.
//   RegisterLookTypes(types)  the components, records and assets, by the names content files use; call it
//   once per registry, after the areas below have registered theirs (Farebolt::RegisterGameTypes does it
//   all).
namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt {

void RegisterLookTypes(engine::reflect::TypeRegistry& types);

}  // namespace Farebolt
