#pragma once
// Registers the camera rig's components with the content type registry.
namespace engine::reflect {
class TypeRegistry;
}

namespace engine {
void RegisterCameraTypes(reflect::TypeRegistry& types);
}
