#pragma once
// Farebolt::RegisterGameTypes: every area's types in one registry, in dependency order (the
// runtime's, then framework, feedback, input, runner, UI, analytics, look and gameplay), with their
// injectors and LevelInstaller slots. The game, the bot and the content tools call it once per
// registry so that they all read content the same way.
namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt {

void RegisterGameTypes(engine::reflect::TypeRegistry& types);

}  // namespace Farebolt
