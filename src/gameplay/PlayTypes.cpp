/*
 * Connects the player, hazard, finale and alert components to the systems that fill them in. The
 * registry passed to RegisterPlayTypes receives each component's content name, base and content
 * fields; the static InjectorRegistry receives the members that the container supplies; and
 * LevelBindings holds functions that tell a level's container where to find shared components. The
 * type lists go into every registry given, while injectors and bindings belong to the process and
 * are set up once. A member listed in neither place is filled by neither system.
 */
#include "gameplay/PlayTypes.h"

#include <mutex>

#include "engine/di/Container.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "feedback/sounds/SoundManager.h"
#include "framework/installers/LevelBindings.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/alerts/AlertIndicator.h"
#include "gameplay/camera/CameraFollowRig.h"
#include "gameplay/camera/CameraPass.h"
#include "gameplay/end/CameraControllerBase.h"
#include "gameplay/end/CommuterCamera.h"
#include "gameplay/end/Compartment.h"
#include "gameplay/end/CompartmentSpawner.h"
#include "gameplay/end/ConfettiManager.h"
#include "gameplay/end/MultiplierView.h"
#include "gameplay/feedback/SoundsInstaller.h"
#include "gameplay/obstacles/GateQueue.h"
#include "gameplay/obstacles/NpcAnimation.h"
#include "gameplay/obstacles/NpcMoveable.h"
#include "gameplay/obstacles/ObstacleGate.h"
#include "gameplay/obstacles/PlayerObstacleSensor.h"
#include "gameplay/obstacles/PlayerRagdoll.h"
#include "gameplay/obstacles/SimpleMoveable.h"
#include "gameplay/obstacles/SpawnMover.h"
#include "gameplay/obstacles/WaitingNpc.h"
#include "gameplay/player/PlayerActivatorSensor.h"
#include "gameplay/player/PlayerAnimation.h"
#include "gameplay/player/PlayerMover.h"
#include "gameplay/player/PlayerRoot.h"
#include "runner/resources/ResourceSensorBase.h"

namespace Farebolt {
namespace {

using engine::reflect::TypeRegistry;

// The quoted names are the ones content files use, and the member pointers tie them to the code.
// Renaming a member breaks the build here until the pointer follows, but changing a string still
// compiles and leaves existing content with a name that is no longer registered.
void RegisterPlayer(TypeRegistry& types) {
  // Six members come from content. Five more, such as _signalBus, are wired in RegisterInjectors
  // instead, so content has no name here by which to set them.
  types.Component<PlayerMover>("PlayerMover")
      .Base<engine::Behaviour>()
      .Field("follower", &PlayerMover::follower)
      .Field("moveSpeed", &PlayerMover::moveSpeed)
      .Field("footStep", &PlayerMover::footStep)
      .Field("footStepDelay", &PlayerMover::footStepDelay)
      .Field("elevatorSpeed", &PlayerMover::elevatorSpeed)
      .Field("powerupSpeedAmount", &PlayerMover::powerupSpeedAmount);
  // The registered name drops the C++ namespace, so a class with the same short name in another
  // namespace would need a different string.
  types.Component<Player::PlayerAnimation>("PlayerAnimation")
      .Base<engine::Behaviour>()
      .Field("idle", &Player::PlayerAnimation::idle)
      .Field("run", &Player::PlayerAnimation::run)
      .Field("powerIdle", &Player::PlayerAnimation::powerIdle)
      .Field("powerRun", &Player::PlayerAnimation::powerRun);
  types.Component<Player::PlayerRoot>("PlayerRoot")
      .Base<engine::Behaviour>()
      .Field("powerUpPos", &Player::PlayerRoot::powerUpPos)
      .Field("powerUpRot", &Player::PlayerRoot::powerUpRot)
      .Field("board", &Player::PlayerRoot::board);
  // Content can place this sensor, but this registration gives it nothing to set.
  types.Component<Player::PlayerActivatorSensor>("PlayerActivatorSensor").Base<engine::Behaviour>();
}

void RegisterObstacles(TypeRegistry& types) {
  using namespace Helper;
  // PlayerRagdoll has no injector entry, yet SetLevelBindings binds it: it is handed to
  // PlayerObstacleSensor as _ragdoll and asks for nothing itself.
  types.Component<Qorvex::PlayerRagdoll>("PlayerRagdoll")
      .Base<engine::Behaviour>()
      .Field("animator", &Qorvex::PlayerRagdoll::animator)
      .Field("colliders", &Qorvex::PlayerRagdoll::colliders)
      .Field("rigidbodies", &Qorvex::PlayerRagdoll::rigidbodies);
  // The base belongs to the runner and is not registered here, so the runner's types must already
  // be in the registry.
  types.Component<PlayerObstacleSensor>("PlayerObstacleSensor").Base<Qorvex::Runner::ResourceSensorBase>();
  // Each door has its own open and close rotation, four fields in all, so a change to one door's
  // swing has to be repeated for the other.
  types.Component<Obstacles::ObstacleGate>("ObstacleGate")
      .Base<engine::Behaviour>()
      .Field("doorLeft", &Obstacles::ObstacleGate::doorLeft)
      .Field("doorRight", &Obstacles::ObstacleGate::doorRight)
      .Field("swapDelay", &Obstacles::ObstacleGate::swapDelay)
      .Field("doorLeftOpenRotation", &Obstacles::ObstacleGate::doorLeftOpenRotation)
      .Field("doorRightOpenRotation", &Obstacles::ObstacleGate::doorRightOpenRotation)
      .Field("doorLeftCloseRotation", &Obstacles::ObstacleGate::doorLeftCloseRotation)
      .Field("doorRightCloseRotation", &Obstacles::ObstacleGate::doorRightCloseRotation)
      .Field("alertIndicator", &Obstacles::ObstacleGate::alertIndicator);
  types.Component<NpcAnimation>("NpcAnimation")
      .Base<engine::Behaviour>()
      .Field("idle", &NpcAnimation::idle)
      .Field("run", &NpcAnimation::run);
  // Must stay ahead of NpcMoveable and SimpleMoveable, which both name it as their base.
  types.Component<MoveableObject>("MoveableObject").Base<engine::Behaviour>();
  types.Component<NpcMoveable>("NpcMoveable")
      .Base<MoveableObject>()
      .Field("animation", &NpcMoveable::animation);
  types.Component<SimpleMoveable>("SimpleMoveable").Base<MoveableObject>();
  types.Component<SpawnMover>("SpawnMover")
      .Base<engine::Behaviour>()
      .Field("moveableTemplate", &SpawnMover::moveableTemplate)
      .Field("spawnPoint", &SpawnMover::spawnPoint)
      .Field("despawnPoint", &SpawnMover::despawnPoint)
      .Field("pausePoint", &SpawnMover::pausePoint)
      .Field("spawnDelayRange", &SpawnMover::spawnDelayRange)
      .Field("moveSpeedRange", &SpawnMover::moveSpeedRange)
      .Field("spawnDespawnSpread", &SpawnMover::spawnDespawnSpread)
      .Field("pauseDuration", &SpawnMover::pauseDuration);
  // Here `_animation` is a content field in spite of its underscore. PlayerMover has a member of
  // the same name that the container fills, so the prefix alone does not tell where a value comes
  // from.
  types.Component<WaitingNpc>("WaitingNpc")
      .Base<engine::Behaviour>()
      .Field("_animation", &WaitingNpc::_animation);
  types.Component<GateQueue>("GateQueue")
      .Base<engine::Behaviour>()
      .Field("waitingQueue", &GateQueue::waitingQueue)
      .Field("waitingNpcTemplate", &GateQueue::waitingNpcTemplate)
      .Field("gateTimer", &GateQueue::gateTimer)
      .Field("target", &GateQueue::target)
      .Field("offscreens", &GateQueue::offscreens)
      .Field("moveSpeed", &GateQueue::moveSpeed);
}

// No type in this function extends another one in it, so the order is free of base dependencies;
// only the enum is kept ahead of the component that nests it.
void RegisterFinale(TypeRegistry& types) {
  using namespace End;
  // Eleven members come from content and one, _soundManager, from the container. A Compartment
  // created without going through injection would therefore have its content values but not its
  // sound manager.
  types.Component<Compartment>("Compartment")
      .Base<engine::Behaviour>()
      .Field("doorOpen", &Compartment::doorOpen)
      .Field("doorClose", &Compartment::doorClose)
      .Field("multiplierText", &Compartment::multiplierText)
      .Field("multiplierSign", &Compartment::multiplierSign)
      .Field("signFolder", &Compartment::signFolder)
      .Field("leftDoor", &Compartment::leftDoor)
      .Field("rightDoor", &Compartment::rightDoor)
      .Field("xMoveBy", &Compartment::xMoveBy)
      .Field("doorOpenTime", &Compartment::doorOpenTime)
      .Field("alertIndicator", &Compartment::alertIndicator)
      .Field("alertStartAt", &Compartment::alertStartAt);
  // This component is also what PlayerMover receives as _compartmentSpawner, by way of the level
  // binding set further down.
  types.Component<CompartmentSpawner>("CompartmentSpawner")
      .Base<engine::Behaviour>()
      .Field("compartmentTemplate", &CompartmentSpawner::compartmentTemplate)
      .Field("spawnPoint", &CompartmentSpawner::spawnPoint)
      .Field("unspawnPoint", &CompartmentSpawner::unspawnPoint)
      .Field("stopPoint", &CompartmentSpawner::stopPoint)
      .Field("waitTime", &CompartmentSpawner::waitTime)
      .Field("moveTime", &CompartmentSpawner::moveTime)
      .Field("startMultiplier", &CompartmentSpawner::startMultiplier)
      .Field("decreaseBy", &CompartmentSpawner::decreaseBy);
  types.Component<Helper::MultiplierView>("MultiplierView")
      .Base<engine::Behaviour>()
      .Field("parent", &Helper::MultiplierView::parent)
      .Field("multiplierText", &Helper::MultiplierView::multiplierText)
      .Field("filler", &Helper::MultiplierView::filler)
      .Field("bestColor", &Helper::MultiplierView::bestColor)
      .Field("worstColor", &Helper::MultiplierView::worstColor);
  types.Component<Helper::CommuterCamera>("CommuterCamera")
      .Base<engine::Behaviour>()
      .Field("brain", &Helper::CommuterCamera::brain)
      .Field("showTrainTime", &Helper::CommuterCamera::showTrainTime)
      .Field("trainCam", &Helper::CommuterCamera::trainCam);
  // The rig has no injector entry, so what it needs from outside, such as `target` and `path`, has
  // to be set by content or by code that holds the rig.
  types.Component<Helper::CameraFollowRig>("CameraFollowRig")
      .Base<engine::Behaviour>()
      .Field("target", &Helper::CameraFollowRig::target)
      .Field("path", &Helper::CameraFollowRig::path)
      .Field("height", &Helper::CameraFollowRig::height)
      .Field("distance", &Helper::CameraFollowRig::distance)
      .Field("lookAhead", &Helper::CameraFollowRig::lookAhead)
      .Field("speedLookAhead", &Helper::CameraFollowRig::speedLookAhead)
      .Field("fullSpeed", &Helper::CameraFollowRig::fullSpeed)
      .Field("followSharpness", &Helper::CameraFollowRig::followSharpness)
      .Field("turnSharpness", &Helper::CameraFollowRig::turnSharpness)
      .Field("keepInView", &Helper::CameraFollowRig::keepInView);
  types.Component<Helper::CameraPass>("CameraPass")
      .Base<engine::Behaviour>()
      .Field("passCam", &Helper::CameraPass::passCam)
      .Field("rig", &Helper::CameraPass::rig)
      .Field("hazardCount", &Helper::CameraPass::hazardCount)
      .Field("startDelay", &Helper::CameraPass::startDelay)
      .Field("passTime", &Helper::CameraPass::passTime);
  // In spite of "Base" in the name, this is registered as a component in its own right, and no
  // other type in this file extends it.
  types.Component<Managers::CameraControllerBase>("CameraControllerBase")
      .Base<engine::Behaviour>()
      .Field("playerCam", &Managers::CameraControllerBase::playerCam);
  using Confetti = Managers::ConfettiManager;
  // A nested enum goes under its dotted name. The strings are paired with the enumerators by hand,
  // so a new enumerator has no content name until it gets a pair here.
  types.Enum<Confetti::PlayConfettiEvent>("ConfettiManager.PlayConfettiEvent",
                                          {{"CrossedWin", Confetti::PlayConfettiEvent::CrossedWin},
                                           {"LevelWin", Confetti::PlayConfettiEvent::LevelWin},
                                           {"Both", Confetti::PlayConfettiEvent::Both}});
  types.Component<Confetti>("ConfettiManager")
      .Base<engine::Behaviour>()
      .Field("confetti", &Confetti::confetti)
      .Field("playConfettiEvent", &Confetti::playConfettiEvent);
}

void RegisterAlerts(TypeRegistry& types) {
  using Helper::AlertIndicator;
  // With neither an injector entry nor a level binding here, an indicator depends on these five
  // fields and on the code that drives it.
  types.Component<AlertIndicator>("AlertIndicator")
      .Base<engine::Behaviour>()
      .Field("indicatorRenderers", &AlertIndicator::indicatorRenderers)
      .Field("indicatorMatIndex", &AlertIndicator::indicatorMatIndex)
      .Field("activeColor", &AlertIndicator::activeColor)
      .Field("inactiveColor", &AlertIndicator::inactiveColor)
      .Field("alertColor", &AlertIndicator::alertColor);
}

void RegisterSession(TypeRegistry& types) {
  // The one type in this file whose stated base is Component and not Behaviour or a class derived
  // from it.
  types.Component<Session::SoundsInstaller>("SoundsInstaller")
      .Base<engine::Component>()
      .Field("installer", &Session::SoundsInstaller::installer);
}

// Lists the members that the container fills, component by component. InjectorRegistry is static
// and takes no TypeRegistry, so the entries hold for the whole process; the caller's once-guard
// keeps a second registry from adding them again.
void RegisterInjectors() {
  using engine::di::InjectorRegistry;
  // The dependencies come from different places: StorageManager from the project container,
  // PlayerAnimation and CompartmentSpawner through the level slots below. PlayerMover can be
  // injected only where all of them can be reached.
  InjectorRegistry::Register<PlayerMover>()
      .Field("_signalBus", &PlayerMover::_signalBus)
      .Field("_animation", &PlayerMover::_animation)
      .Field("_compartmentSpawner", &PlayerMover::_compartmentSpawner)
      .Field("_storageManager", &PlayerMover::_storageManager)
      .Field("_soundManager", &PlayerMover::_soundManager);
  InjectorRegistry::Register<Player::PlayerAnimation>().Field("_animationPlayer",
                                                              &Player::PlayerAnimation::_animationPlayer);
  InjectorRegistry::Register<PlayerObstacleSensor>()
      .Field("_signalBus", &PlayerObstacleSensor::_signalBus)
      .Field("_ragdoll", &PlayerObstacleSensor::_ragdoll);
  // SpawnMover and GateQueue are registered with empty lists: they are known to the injector but
  // ask it for no members.
  InjectorRegistry::Register<Helper::SpawnMover>();
  InjectorRegistry::Register<Helper::GateQueue>();
  InjectorRegistry::Register<End::Compartment>().Field("_soundManager", &End::Compartment::_soundManager);
  InjectorRegistry::Register<End::CompartmentSpawner>().Field("_signalBus",
                                                              &End::CompartmentSpawner::_signalBus);
  InjectorRegistry::Register<Helper::MultiplierView>().Field("_signalBus",
                                                             &Helper::MultiplierView::_signalBus);
  InjectorRegistry::Register<Helper::CameraPass>().Field("_signalBus", &Helper::CameraPass::_signalBus);
  InjectorRegistry::Register<Helper::CommuterCamera>().Field("_compartment",
                                                             &Helper::CommuterCamera::_compartment);
  InjectorRegistry::Register<Managers::ConfettiManager>().Field("_signalBus",
                                                                &Managers::ConfettiManager::_signalBus);
}

// Stores functions and resolves nothing itself: each lambda needs a container and does its work
// when it is called with one. The lambdas capture nothing, so they can be kept for the life of the
// process and reused for one level after another.
void SetLevelBindings() {
  using Qorvex::LevelBindings;
  using Step = Qorvex::LevelBindingStep;
  // This lookup and the two after it search among children and have no AsSingle, so they do not
  // declare one shared instance for the container.
  LevelBindings::Set(Step::PlayerAnimation, [](engine::di::Container& c) {
    c.Bind<Player::PlayerAnimation>().FromComponentInChildren(true);
  });
  LevelBindings::Set(Step::PlayerRoot, [](engine::di::Container& c) {
    c.Bind<Player::PlayerRoot>().FromComponentInChildren(true);
  });
  LevelBindings::Set(Step::PlayerRagdoll, [](engine::di::Container& c) {
    c.Bind<Qorvex::PlayerRagdoll>().FromComponentInChildren(true);
  });
  // Searched for in the hierarchy and marked AsSingle, so those who ask the container share one
  // spawner.
  LevelBindings::Set(Step::CompartmentSpawner, [](engine::di::Container& c) {
    c.Bind<End::CompartmentSpawner>().FromComponentInHierarchy(true).AsSingle();
  });
  // Shared in the same way, and needed outside this file too: CloseCallSensor and PlayerPowerup
  // have the mover injected.
  LevelBindings::Set(Step::PlayerMover, [](engine::di::Container& c) {
    c.Bind<PlayerMover>().FromComponentInHierarchy(true).AsSingle();
  });
}

}  // namespace

// Call it once for each registry, after the engine's and the runner's types are in, since
// Behaviour, Component and ResourceSensorBase are used here as bases but not registered.
void RegisterPlayTypes(TypeRegistry& types) {
  // Static, so it outlives the registry of the first call. With two registries, both receive the
  // five groups of types, but injectors and slots are set up once. A concurrent caller waits in
  // call_once until the first has finished, and an exception leaves the flag open for another try.
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterInjectors();
    SetLevelBindings();
  });
  // These calls stay outside call_once because they fill the registry passed in; inside it, a
  // second registry would be left without these components.
  RegisterPlayer(types);
  RegisterObstacles(types);
  RegisterFinale(types);
  RegisterAlerts(types);
  RegisterSession(types);
}

}  // namespace Farebolt
