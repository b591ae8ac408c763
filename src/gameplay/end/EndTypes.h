#pragma once
// Registration of the train finale: RegisterEndTypes(types) registers the compartments and their
// spawner, the multiplier view, the commuter camera, the camera controller base and the confetti, by the
// names content files use, their injectors (once per process) and LevelInstaller's slot 11.
// RegisterGameplayTypes calls it.
namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt {

void RegisterEndTypes(engine::reflect::TypeRegistry& types);

}  // namespace Farebolt
