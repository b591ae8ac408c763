#include "engine/reflect/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes(reflect::TypeRegistry& types) {
  // The two abstract bases, so that rooms can declare Base<engine::Behaviour>() and tools can ask
  // whether a type is a behaviour. Neither has reflected fields: `enabled` is part of every component
  // entry in content files.
  types.Component<Component>("Component");
  types.Component<Behaviour>("Behaviour").Base<Component>().Abstract();
  RegisterPhysicsTypes(types);
  RegisterAnimTypes(types);
  RegisterCameraTypes(types);
  RegisterAudioTypes(types);
}

void RegisterEngineLoaders(Assets& assets) {
  RegisterAnimLoaders(assets);
  RegisterAudioLoaders(assets);
}

}  // namespace engine
