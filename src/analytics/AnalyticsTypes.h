#pragma once
// Registration of the analytics area's types.
//   RegisterAnalyticsTypes(types)  the components, records and assets, by the names content files use; call
//   it once per registry, after the areas below have registered theirs (Farebolt::RegisterGameTypes does it
//   all).
namespace engine::reflect {
class TypeRegistry;
}

namespace Tervalo::Analytics {

void RegisterAnalyticsTypes(engine::reflect::TypeRegistry& types);

}  // namespace Tervalo::Analytics
