#pragma once
// Registration of the player's walk: RegisterPlayerTypes(types) registers PlayerMover, PlayerAnimation,
// PlayerRoot and PlayerActivatorSensor by the names content files use, their injectors (once per
// process) and LevelInstaller's slots 7, 8 and 12. RegisterGameplayTypes calls it.
namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt {

void RegisterPlayerTypes(engine::reflect::TypeRegistry& types);

}  // namespace Farebolt
