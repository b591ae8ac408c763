#pragma once
// Registers the physics components (colliders, rigid bodies, character joints) with the content
// type registry, so scenes and templates can author them.
namespace engine::reflect {
class TypeRegistry;
}

namespace engine {
void RegisterPhysicsTypes(reflect::TypeRegistry& types);
}
