/*
 * Connects the player components to three registries: injectors fill their references to other
 * objects, level bindings tell the container where to find them, and the type registry exposes
 * their tunable fields by name. RegisterPlayerTypes is the single entry point. It sets up the
 * injectors and bindings once per process, then describes the types to whichever registry it is
 * given.
 */
#include "gameplay/player/PlayerTypes.h"

#include <mutex>

#include "engine/di/Container.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "feedback/sounds/SoundManager.h"
#include "framework/installers/LevelBindings.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/end/CompartmentSpawner.h"
#include "gameplay/player/PlayerActivatorSensor.h"
#include "gameplay/player/PlayerAnimation.h"
#include "gameplay/player/PlayerMover.h"
#include "gameplay/player/PlayerRoot.h"

namespace Farebolt {
namespace {

void RegisterInjectors() {
  using engine::di::InjectorRegistry;
  // The follower is absent here because it comes from content, through the type registration
  // below.
  InjectorRegistry::Register<PlayerMover>()
      .Field("_signalBus", &PlayerMover::_signalBus)
      .Field("_animation", &PlayerMover::_animation)
      .Field("_compartmentSpawner", &PlayerMover::_compartmentSpawner)
      .Field("_storageManager", &PlayerMover::_storageManager)
      .Field("_soundManager", &PlayerMover::_soundManager);
  InjectorRegistry::Register<Player::PlayerAnimation>().Field("_animationPlayer",
                                                              &Player::PlayerAnimation::_animationPlayer);
}

// Each step stores a callback that makes its binding when it is handed a container, so nothing is
// looked up at this point.
void SetLevelBindings() {
  using Qorvex::LevelBindings;
  using Step = Qorvex::LevelBindingStep;
  LevelBindings::Set(Step::PlayerAnimation, [](engine::di::Container& c) {
    c.Bind<Player::PlayerAnimation>().FromComponentInChildren(true);
  });
  LevelBindings::Set(Step::PlayerRoot, [](engine::di::Container& c) {
    c.Bind<Player::PlayerRoot>().FromComponentInChildren(true);
  });
  // Searched for in the hierarchy and bound as a single instance, unlike the two above, which are
  // searched for among children.
  LevelBindings::Set(Step::PlayerMover, [](engine::di::Container& c) {
    c.Bind<PlayerMover>().FromComponentInHierarchy(true).AsSingle();
  });
}

}  // namespace

void RegisterPlayerTypes(engine::reflect::TypeRegistry& types) {
  // The injectors and level bindings take no registry argument, so one setup serves every call;
  // the component types below are added on each call, to the registry passed in.
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterInjectors();
    SetLevelBindings();
  });
  // The strings are the names content refers to, so renaming a member is harmless while changing
  // its string breaks existing content.
  types.Component<PlayerMover>("PlayerMover")
      .Base<engine::Behaviour>()
      .Field("follower", &PlayerMover::follower)
      .Field("moveSpeed", &PlayerMover::moveSpeed)
      .Field("footStep", &PlayerMover::footStep)
      .Field("footStepDelay", &PlayerMover::footStepDelay)
      .Field("elevatorSpeed", &PlayerMover::elevatorSpeed)
      .Field("powerupSpeedAmount", &PlayerMover::powerupSpeedAmount);
  types.Component<Player::PlayerAnimation>("PlayerAnimation")
      .Base<engine::Behaviour>()
      .Field("idle", &Player::PlayerAnimation::idle)
      .Field("run", &Player::PlayerAnimation::run)
      .Field("powerIdle", &Player::PlayerAnimation::powerIdle)
      .Field("powerRun", &Player::PlayerAnimation::powerRun)
      .Field("knocked", &Player::PlayerAnimation::knocked);
  types.Component<Player::PlayerRoot>("PlayerRoot")
      .Base<engine::Behaviour>()
      .Field("powerUpPos", &Player::PlayerRoot::powerUpPos)
      .Field("powerUpRot", &Player::PlayerRoot::powerUpRot)
      .Field("board", &Player::PlayerRoot::board);
  types.Component<Player::PlayerActivatorSensor>("PlayerActivatorSensor").Base<engine::Behaviour>();
}

}  // namespace Farebolt
