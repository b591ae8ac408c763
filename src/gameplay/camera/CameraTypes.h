#pragma once
// Registration of the follow camera and the hazard pass: RegisterCameraTypes(types) registers
// CameraFollowRig and CameraPass by the names content files use, and their injectors (once per
// process). RegisterGameplayTypes calls it.
namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt {

void RegisterCameraTypes(engine::reflect::TypeRegistry& types);

}  // namespace Farebolt
