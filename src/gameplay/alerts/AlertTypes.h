#pragma once
// Registration of the alert lights: RegisterAlertTypes(types) registers AlertIndicator by the name
// content files use. RegisterGameplayTypes calls it.
namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt {

void RegisterAlertTypes(engine::reflect::TypeRegistry& types);

}  // namespace Farebolt
