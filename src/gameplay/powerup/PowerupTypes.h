#pragma once
// Registration of the close calls and the power-up: RegisterPowerupTypes(types) registers the sensors,
// the glove and PlayerPowerup by the names content files use, and their injectors (once per process).
// RegisterGameplayTypes calls it.
namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt {

void RegisterPowerupTypes(engine::reflect::TypeRegistry& types);

}  // namespace Farebolt
