/*
 * Makes the hazard classes known to the engine in two ways. Type descriptions go into the registry
 * passed in, pairing the names in content with C++ members; injectors and the ragdoll binding go
 * through static calls that take no registry. The two static parts meet in PlayerObstacleSensor,
 * whose _ragdoll is injected with the PlayerRagdoll bound here.
 */
#include "gameplay/obstacles/ObstacleTypes.h"

#include <mutex>

#include "engine/di/Container.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/installers/LevelBindings.h"
#include "gameplay/alerts/AlertIndicator.h"
#include "gameplay/obstacles/GateQueue.h"
#include "gameplay/obstacles/NpcAnimation.h"
#include "gameplay/obstacles/NpcMoveable.h"
#include "gameplay/obstacles/ObstacleGate.h"
#include "gameplay/obstacles/PlayerObstacleSensor.h"
#include "gameplay/obstacles/PlayerRagdoll.h"
#include "gameplay/obstacles/SimpleMoveable.h"
#include "gameplay/obstacles/SpawnMover.h"
#include "gameplay/obstacles/WaitingNpc.h"
#include "runner/resources/ResourceSensorBase.h"

namespace Farebolt {
namespace {

void RegisterInjectors() {
  using engine::di::InjectorRegistry;
  // Both are injected rather than authored: without _signalBus the sensor ignores collisions, and
  // without _ragdoll it still fails the level but nothing falls.
  InjectorRegistry::Register<PlayerObstacleSensor>()
      .Field("_signalBus", &PlayerObstacleSensor::_signalBus)
      .Field("_ragdoll", &PlayerObstacleSensor::_ragdoll);
  InjectorRegistry::Register<Helper::SpawnMover>();
  // No fields to fill: GateQueue takes the container itself through Construct and hands it to
  // SpawnCopyAs for each commuter.
  InjectorRegistry::Register<Helper::GateQueue>();
}

void SetLevelBindings() {
  // Nothing is bound yet: the lambda does the binding when it is called with a container.
  Qorvex::LevelBindings::Set(Qorvex::LevelBindingStep::PlayerRagdoll, [](engine::di::Container& c) {
    c.Bind<Qorvex::PlayerRagdoll>().FromComponentInChildren(true);
  });
}

}  // namespace

void RegisterObstacleTypes(engine::reflect::TypeRegistry& types) {
  // The flag guards only the static registrations, so a second registry still gets the types
  // below; call_once also holds when two threads arrive together.
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterInjectors();
    SetLevelBindings();
  });
  using namespace Helper;
  types.Component<Qorvex::PlayerRagdoll>("PlayerRagdoll")
      .Base<engine::Behaviour>()
      .Field("animator", &Qorvex::PlayerRagdoll::animator)
      .Field("colliders", &Qorvex::PlayerRagdoll::colliders)
      .Field("rigidbodies", &Qorvex::PlayerRagdoll::rigidbodies);
  types.Component<PlayerObstacleSensor>("PlayerObstacleSensor").Base<Qorvex::Runner::ResourceSensorBase>();
  // _alertDelay has no entry since Start derives it: a swapDelay of 3 gives 3 x 0.66 = 1.98 s.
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
  // Abstract, so it serves only as the base that the two walkers below name.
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
  types.Component<WaitingNpc>("WaitingNpc")
      .Base<engine::Behaviour>()
      .Field("_animation", &WaitingNpc::_animation);
  // Authored values only; _npcs, _currentTimer and _active are running state that Start, Update
  // and Activate set.
  types.Component<GateQueue>("GateQueue")
      .Base<engine::Behaviour>()
      .Field("waitingQueue", &GateQueue::waitingQueue)
      .Field("waitingNpcTemplate", &GateQueue::waitingNpcTemplate)
      .Field("gateTimer", &GateQueue::gateTimer)
      .Field("target", &GateQueue::target)
      .Field("offscreens", &GateQueue::offscreens)
      .Field("moveSpeed", &GateQueue::moveSpeed);
}

}  // namespace Farebolt
