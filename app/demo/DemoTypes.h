#pragma once
// Registers the demo scene's components with the content registry and the injector registry.
namespace engine::reflect {
class TypeRegistry;
}

namespace demo {
void RegisterDemoTypes(engine::reflect::TypeRegistry& types);
}
