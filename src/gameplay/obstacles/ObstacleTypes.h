#pragma once
// Registration of the hazards: RegisterObstacleTypes(types) registers the ragdoll, the obstacle sensor,
// the gate, the walkers and their spawners, the waiting queue, by the names content files use, their
// injectors (once per process) and LevelInstaller's slot 10. RegisterGameplayTypes calls it.
namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt {

void RegisterObstacleTypes(engine::reflect::TypeRegistry& types);

}  // namespace Farebolt
