#include "engine/platform/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentRegistration.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/effects/FeedbackTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/video/VideoTypes.h"

namespace engine {

void RegisterEngineTypes(reflect::TypeRegistry& types) {
  // The two abstract bases, so that rooms can declare Base<engine::Behaviour>() and tools can ask
  // whether a type is a behaviour. Neither has reflected fields: `enabled` is part of every component
  // entry in content files.
  types.Component<Component>("Component");
  types.Component<Behaviour>("Behaviour").Base<Component>().Abstract();
  RegisterTweenTypes(types);  // first: records of later rooms hold eases
  RegisterPhysicsTypes(types);
  RegisterAnimTypes(types);
  RegisterCameraTypes(types);
  RegisterAudioTypes(types);
  RegisterVideoTypes(types);
  RegisterUiTypes(types);
  render::RegisterRenderTypes(types);
  effects::RegisterFeedbackTypes(types);  // after render: a feedback player refers to particle systems
}

void RegisterEngineLoaders(Assets& assets) {
  RegisterAnimLoaders(assets);
  RegisterAudioLoaders(assets);
}

void RegisterEngineContent(Assets& assets) {
  RegisterEngineTypes(assets.Types());
  RegisterEngineLoaders(assets);
}

}  // namespace engine
