#pragma once
// Registration of the walk, the hazards, the train finale and the alert lights:
//   RegisterPlayTypes(types)  their components by the names content files use, their injectors
//                             (once per process) and LevelInstaller's slots 7, 8, 10, 11 and 12.
namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt {

void RegisterPlayTypes(engine::reflect::TypeRegistry& types);

}  // namespace Farebolt
