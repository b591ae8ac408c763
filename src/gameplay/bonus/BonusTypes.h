#pragma once
// Registration of the bonus runs: RegisterBonusTypes(types) registers BonusInstaller, BonusRunner and
// BonusPlatform by the names content files use, and their injectors (once per process).
// RegisterGameplayTypes calls it.
namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt {

void RegisterBonusTypes(engine::reflect::TypeRegistry& types);

}  // namespace Farebolt
