#pragma once
// engine::RegisterEngineTypes: registers the runtime's own reflected types. The application (and
// every content loader's registry) calls it first, then each room's RegisterXTypes.
//
// Transform is no registered component: an object's position, rotation (Euler degrees) and scale are
// fields of the object itself in content files ("transform"), and every object has one.
namespace engine::reflect {
class TypeRegistry;
}

namespace engine {

void RegisterEngineTypes(reflect::TypeRegistry& types);

}  // namespace engine
