#pragma once
// Registration of the carried glove stack: RegisterStackTypes(types) registers the stack module, the
// holder, the drops and the visual data assets by the names content files use, their injectors (once
// per process), and LevelInstaller's step 9 (IStackModule and LinearStackModule from a sibling of the
// requester, a new lookup each time). RegisterGameplayTypes calls it.
namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt {

void RegisterStackTypes(engine::reflect::TypeRegistry& types);

}  // namespace Farebolt
