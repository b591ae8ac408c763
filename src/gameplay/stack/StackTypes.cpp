/*
 * Announces the stack area to three registries: the type registry gets the components and records
 * under their string names, the injector registry gets the fields PlayerResource has injected, and
 * the level bindings get the step that binds the pile. RegisterStackTypes is the way in and runs
 * the other functions or hands them on. The type registry belongs to the caller and is filled on
 * every call, whereas the injectors are registered once per process.
 */
#include "gameplay/stack/StackTypes.h"

#include <mutex>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/di/Container.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/installers/LevelBindings.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/stack/FollowXZ.h"
#include "gameplay/stack/LinearStackModule.h"
#include "gameplay/stack/PlayerResource.h"
#include "gameplay/stack/ResourceDropDestroy.h"
#include "gameplay/stack/ResourceDropFracture.h"
#include "gameplay/stack/ResourceDropRagdoll.h"
#include "gameplay/stack/visuals/ResourceData.h"
#include "runner/resources/PlayerResourceBase.h"

namespace Farebolt {
namespace {

using engine::reflect::TypeRegistry;

void RegisterStack(TypeRegistry& types) {
  using namespace Farebolt::Helper;
  using Stackyard::Helper::FollowXZ;
  using Stackyard::Player::LinearStackModule;
  // _lastStackHeight and resourcePreviews stay out: they are the running state of the pile, not
  // settings.
  types.Component<LinearStackModule>("LinearStackModule")
      .Base<engine::Behaviour>()
      .Field("maxStack", &LinearStackModule::maxStack)
      .Field("stackGap", &LinearStackModule::stackGap)
      .Field("stackRoot", &LinearStackModule::stackRoot);
  // Speed, index and height are not registered, as they are parameters of Init.
  types.Component<FollowXZ>("FollowXZ").Base<engine::Behaviour>().Field("_toFollow", &FollowXZ::_toFollow);
  // The stack module, storage and bus are missing here because they are injected, see
  // RegisterInjectors.
  types.Component<Player::PlayerResource>("PlayerResource")
      .Base<Qorvex::Runner::PlayerResourceBase>()
      .Field("punchHitEffect", &Player::PlayerResource::punchHitEffect)
      .Field("collectEffect", &Player::PlayerResource::collectEffect);
  // resourceDrop is declared once here; the three reactions below name this type as their base
  // instead of repeating the field.
  types.Component<ResourceDropBase>("ResourceDropBase")
      .Base<engine::Behaviour>()
      .Field("resourceDrop", &ResourceDropBase::resourceDrop);
  types.Component<ResourceDropDestroy>("ResourceDropDestroy").Base<ResourceDropBase>();
  types.Component<ResourceDropFracture>("ResourceDropFracture")
      .Base<ResourceDropBase>()
      .Field("fracturedObject", &ResourceDropFracture::fracturedObject);
  types.Component<ResourceDropRagdoll>("ResourceDropRagdoll")
      .Base<ResourceDropBase>()
      .Field("_renderer", &ResourceDropRagdoll::_renderer)
      .Field("ragdoll", &ResourceDropRagdoll::ragdoll);
}

void RegisterVisuals(TypeRegistry& types) {
  using namespace Farebolt::Visuals;
  types.Record<ResourceVisualData>("ResourceVisualData")
      .Field("resourceVisuals", &ResourceVisualData::resourceVisuals);
  // The registered name differs from the C++ name ResourceData, so a lookup by string must use
  // "VisualResourceData".
  types.Record<ResourceData>("VisualResourceData")
      .Field("resourceId", &ResourceData::resourceId)
      .Field("unitPreviewSprite", &ResourceData::unitPreviewSprite)
      .Field("unitPreviewObject", &ResourceData::unitPreviewObject)
      .Field("cutSound", &ResourceData::cutSound)
      .Field("unitPrice", &ResourceData::unitPrice)
      .Field("unitReductionPerHit", &ResourceData::unitReductionPerHit)
      .Field("unitsPerResource", &ResourceData::unitsPerResource)
      .Field("resourceVisuals", &ResourceData::resourceVisuals);
}

void RegisterInjectors() {
  using Player::PlayerResource;
  // _stackModule is asked for by its interface, which BindStackModule ties to a concrete pile.
  engine::di::InjectorRegistry::Register<PlayerResource>()
      .Field("_stackModule", &PlayerResource::_stackModule)
      .Field("_storageManager", &PlayerResource::_storageManager)
      .Field("_signalBus", &PlayerResource::_signalBus);
}

void BindStackModule(engine::di::Container& container) {
  using Stackyard::Player::IStackModule;
  using Stackyard::Player::LinearStackModule;
  // Interface and concrete class are bound together, so a request for either leads to a
  // LinearStackModule found beside the component being injected, not to one pile shared by the
  // whole container.
  container.Bind<IStackModule, LinearStackModule>().To<LinearStackModule>().FromComponentSibling();
}

}  // namespace

void RegisterStackTypes(TypeRegistry& types) {
  // Static, so a second call with another registry skips the injectors but still registers the
  // types there.
  static std::once_flag once;
  std::call_once(once, &RegisterInjectors);
  RegisterStack(types);
  RegisterVisuals(types);
  // Passes the function without calling it, since no container exists here to bind into.
  Qorvex::LevelBindings::Set(Qorvex::LevelBindingStep::StackModule, &BindStackModule);
}

}  // namespace Farebolt
