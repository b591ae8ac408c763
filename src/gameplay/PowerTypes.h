#pragma once
// Registration of the close calls and power-up, the carried glove stack and the feedback director:
//   RegisterPowerTypes(types)  their components and data assets by the names content files use, their
//   injectors (once per process), and LevelInstaller's step 9 (IStackModule and LinearStackModule
//   from a sibling of the requester, a new lookup each time). RegisterGameplayTypes calls it.
namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt {

void RegisterPowerTypes(engine::reflect::TypeRegistry& types);

}  // namespace Farebolt
