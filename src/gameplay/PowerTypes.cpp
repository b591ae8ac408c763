/*
 * Registers the power-up, stack, visual-data and feedback types with a content registry, tells the
 * injector which of their members the container fills, and sets the level slot that finds the
 * stack module. RegisterPowerTypes drives it all: the type lists and the slot are handled on every
 * call, the injectors behind a process-wide flag. The parts meet in PlayerResource, which takes
 * effects from content and its stack module, storage and signal bus from the container.
 */
#include "gameplay/PowerTypes.h"

#include <mutex>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/di/Container.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/installers/LevelBindings.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/feedback/FeedbackManager.h"
#include "gameplay/player/PlayerAnimation.h"
#include "gameplay/player/PlayerMover.h"
#include "gameplay/player/PlayerRoot.h"
#include "gameplay/powerup/CloseCallSensor.h"
#include "gameplay/powerup/PlayerPowerSensor.h"
#include "gameplay/powerup/PlayerPowerup.h"
#include "gameplay/powerup/PlayerPunchSensor.h"
#include "gameplay/powerup/PowerPanelUI.h"
#include "gameplay/powerup/PunchGlove.h"
#include "gameplay/stack/FollowXZ.h"
#include "gameplay/stack/LinearStackModule.h"
#include "gameplay/stack/PlayerResource.h"
#include "gameplay/stack/ResourceDropDestroy.h"
#include "gameplay/stack/ResourceDropFracture.h"
#include "gameplay/stack/ResourceDropRagdoll.h"
#include "gameplay/stack/visuals/ResourceData.h"
#include "runner/resources/PlayerResourceBase.h"
#include "runner/resources/ResourceSensorBase.h"

namespace Farebolt {
namespace {

using engine::reflect::TypeRegistry;

void RegisterPowerup(TypeRegistry& types) {
  using namespace Farebolt::Helper;
  using namespace Farebolt::Player;
  types.Component<CloseCallSensor>("CloseCallSensor").Base<Qorvex::Runner::ResourceSensorBase>();
  // A plain Behaviour, unlike the close-call and punch sensors, so a change to ResourceSensorBase
  // reaches those two but not this one.
  types.Component<PlayerPowerSensor>("PlayerPowerSensor").Base<engine::Behaviour>();
  types.Component<PlayerPunchSensor>("PlayerPunchSensor").Base<Qorvex::Runner::ResourceSensorBase>();
  types.Component<PunchGlove>("PunchGlove").Base<engine::Behaviour>().Field("trail", &PunchGlove::trail);
  // Seven members come from content and four more from RegisterInjectors. The three sensors are
  // among the content fields, so the container does not look for them, and content that leaves one
  // out gets no replacement from the injector.
  types.Component<PlayerPowerup>("PlayerPowerup")
      .Base<engine::Behaviour>()
      .Field("closeCallSensor", &PlayerPowerup::closeCallSensor)
      .Field("punchSensor", &PlayerPowerup::punchSensor)
      .Field("powerSensor", &PlayerPowerup::powerSensor)
      .Field("spawnEffect", &PlayerPowerup::spawnEffect)
      .Field("despawnEffect", &PlayerPowerup::despawnEffect)
      .Field("closeCallToPower", &PlayerPowerup::closeCallToPower)
      .Field("powerupDuration", &PlayerPowerup::powerupDuration);
  types.Component<UI::PowerPanelUI>("PowerPanelUI")
      .Base<engine::Behaviour>()
      .Field("backgroundImg", &UI::PowerPanelUI::backgroundImg)
      .Field("fillerImg", &UI::PowerPanelUI::fillerImg)
      .Field("iconImg", &UI::PowerPanelUI::iconImg)
      .Field("activeSprite", &UI::PowerPanelUI::activeSprite);
}

void RegisterStack(TypeRegistry& types) {
  using namespace Farebolt::Helper;
  using Stackyard::Helper::FollowXZ;
  using Stackyard::Player::LinearStackModule;
  // Registered as the concrete class because content has to name an actual component; code can ask
  // for IStackModule, which BindStackModule maps to it.
  types.Component<LinearStackModule>("LinearStackModule")
      .Base<engine::Behaviour>()
      .Field("maxStack", &LinearStackModule::maxStack)
      .Field("stackGap", &LinearStackModule::stackGap)
      .Field("stackRoot", &LinearStackModule::stackRoot);
  // A content field in spite of its underscore: FollowXZ has no injector entry, so the container
  // would not fill it.
  types.Component<FollowXZ>("FollowXZ").Base<engine::Behaviour>().Field("_toFollow", &FollowXZ::_toFollow);
  // `Player` means Farebolt::Player here. LinearStackModule lives in Stackyard::Player and is
  // brought in by its own using-declaration. The base comes from the runner, whose types must be
  // registered earlier.
  types.Component<Player::PlayerResource>("PlayerResource")
      .Base<Qorvex::Runner::PlayerResourceBase>()
      .Field("punchHitEffect", &Player::PlayerResource::punchHitEffect)
      .Field("collectEffect", &Player::PlayerResource::collectEffect);
  // Has to come before the three drop types below, which name it as their base. `resourceDrop` is
  // listed here once and not repeated on them.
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

// These are records, not components: they name no engine base and have no injector entries, so
// their values come from content alone.
void RegisterVisuals(TypeRegistry& types) {
  using namespace Farebolt::Visuals;
  types.Record<ResourceVisualData>("ResourceVisualData")
      .Field("resourceVisuals", &ResourceVisualData::resourceVisuals);
  // Content must use "VisualResourceData"; the class name ResourceData is not registered here.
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

// Ten members are set by content; the eleventh, _signalBus, comes from the container.
void RegisterFeedback(TypeRegistry& types) {
  using Qorvex::FeedbackManager;
  types.Component<FeedbackManager>("FeedbackManager")
      .Base<engine::Behaviour>()
      .Field("glovePunchFb", &FeedbackManager::glovePunchFb)
      .Field("powerFb", &FeedbackManager::powerFb)
      .Field("glovePunchSound", &FeedbackManager::glovePunchSound)
      .Field("gloveCollectSound", &FeedbackManager::gloveCollectSound)
      .Field("winFb", &FeedbackManager::winFb)
      .Field("loseFb", &FeedbackManager::loseFb)
      .Field("powerSpawnSound", &FeedbackManager::powerSpawnSound)
      .Field("winSound", &FeedbackManager::winSound)
      .Field("powerDespawnSound", &FeedbackManager::powerDespawnSound)
      .Field("feedbackPlayer", &FeedbackManager::feedbackPlayer);
}

// Being in an unnamed namespace, this does not clash with the function of the same name in
// PlayTypes.cpp. The flag is separate as well, so either file can be registered without the other
// having run.
void RegisterInjectors() {
  static std::once_flag once;
  std::call_once(once, [] {
    using engine::di::InjectorRegistry;
    using namespace Farebolt::Helper;
    using namespace Farebolt::Player;
    InjectorRegistry::Register<CloseCallSensor>()
        .Field("_storageManager", &CloseCallSensor::_storageManager)
        .Field("_signalBus", &CloseCallSensor::_signalBus)
        .Field("_playerMover", &CloseCallSensor::_playerMover);
    InjectorRegistry::Register<PlayerPowerSensor>()
        .Field("_storageManager", &PlayerPowerSensor::_storageManager)
        .Field("_signalBus", &PlayerPowerSensor::_signalBus);
    InjectorRegistry::Register<PlayerPunchSensor>()
        .Field("_storageManager", &PlayerPunchSensor::_storageManager)
        .Field("_signalBus", &PlayerPunchSensor::_signalBus);
    // The level bindings for PlayerAnimation, PlayerRoot and PlayerMover are set in PlayTypes.cpp,
    // so RegisterPlayTypes must also have run before a level with a PlayerPowerup is installed.
    InjectorRegistry::Register<PlayerPowerup>()
        .Field("_anim", &PlayerPowerup::_anim)
        .Field("_root", &PlayerPowerup::_root)
        .Field("_signalBus", &PlayerPowerup::_signalBus)
        .Field("_mover", &PlayerPowerup::_mover);
    InjectorRegistry::Register<UI::PowerPanelUI>().Field("_signalBus", &UI::PowerPanelUI::_signalBus);
    // _stackModule is served by BindStackModule below, which ties PlayerResource to an object that
    // also carries a LinearStackModule.
    InjectorRegistry::Register<PlayerResource>()
        .Field("_stackModule", &PlayerResource::_stackModule)
        .Field("_storageManager", &PlayerResource::_storageManager)
        .Field("_signalBus", &PlayerResource::_signalBus);
    InjectorRegistry::Register<Qorvex::FeedbackManager>().Field("_signalBus",
                                                                &Qorvex::FeedbackManager::_signalBus);
  });
}

void BindStackModule(engine::di::Container& container) {
  using Stackyard::Player::IStackModule;
  using Stackyard::Player::LinearStackModule;
  // Two contracts lead to one component, so asking for the interface or for the concrete class
  // gives the same module. The sibling lookup starts from the object that asks: two objects with a
  // module each get their own, and one without a module has nothing to find.
  container.Bind<IStackModule, LinearStackModule>().To<LinearStackModule>().FromComponentSibling();
}

}  // namespace

// Call it once for each registry, after the runner's types. Only the injectors are guarded against
// repetition; the four type groups must be added to every new registry.
void RegisterPowerTypes(TypeRegistry& types) {
  RegisterInjectors();
  RegisterPowerup(types);
  RegisterStack(types);
  RegisterVisuals(types);
  RegisterFeedback(types);
  // Outside the once-guard, but each call passes the same function, which keeps no state between
  // calls. It runs later, when a level's container is handed to it.
  Qorvex::LevelBindings::Set(Qorvex::LevelBindingStep::StackModule, &BindStackModule);
}

}  // namespace Farebolt
