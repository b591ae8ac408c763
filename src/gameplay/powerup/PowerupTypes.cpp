/*
 * Makes the power-up components known to two separate systems: the injector registry, which is
 * global, and the type registry passed in by the caller. Services and player parts arrive through
 * the first, while values and references set in content arrive through the second. A component's
 * member therefore belongs in one list or the other, depending on who supplies it.
 */
#include "gameplay/powerup/PowerupTypes.h"

#include <mutex>

#include "engine/core/Behaviour.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/player/PlayerAnimation.h"
#include "gameplay/player/PlayerMover.h"
#include "gameplay/player/PlayerRoot.h"
#include "gameplay/powerup/CloseCallSensor.h"
#include "gameplay/powerup/PlayerPowerSensor.h"
#include "gameplay/powerup/PlayerPowerup.h"
#include "gameplay/powerup/PlayerPunchSensor.h"
#include "gameplay/powerup/PunchGlove.h"
#include "runner/resources/ResourceSensorBase.h"

namespace Farebolt {
namespace {

// Each name is paired with a member pointer, so a member that should be injected needs a line here
// as well as its declaration.
void RegisterInjectors() {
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
  InjectorRegistry::Register<PlayerPowerup>()
      .Field("_anim", &PlayerPowerup::_anim)
      .Field("_root", &PlayerPowerup::_root)
      .Field("_signalBus", &PlayerPowerup::_signalBus)
      .Field("_mover", &PlayerPowerup::_mover);
}

}  // namespace

void RegisterPowerupTypes(engine::reflect::TypeRegistry& types) {
  static std::once_flag once;
  // Only the injectors are guarded, since they go into a registry shared by every call; the
  // component types below are added to whichever registry is passed in. If RegisterInjectors
  // throws, call_once leaves the flag unset and the next call tries again.
  std::call_once(once, &RegisterInjectors);
  using namespace Farebolt::Helper;
  using namespace Farebolt::Player;
  types.Component<CloseCallSensor>("CloseCallSensor").Base<Qorvex::Runner::ResourceSensorBase>();
  types.Component<PlayerPowerSensor>("PlayerPowerSensor").Base<engine::Behaviour>();
  types.Component<PlayerPunchSensor>("PlayerPunchSensor").Base<Qorvex::Runner::ResourceSensorBase>();
  types.Component<PunchGlove>("PunchGlove").Base<engine::Behaviour>().Field("trail", &PunchGlove::trail);
  // The strings are the names content uses, so renaming a member must not change them. No range is
  // checked here: closeCallToPower can arrive as 0 and is corrected only when PlayerPowerup
  // handles an update.
  types.Component<PlayerPowerup>("PlayerPowerup")
      .Base<engine::Behaviour>()
      .Field("closeCallSensor", &PlayerPowerup::closeCallSensor)
      .Field("punchSensor", &PlayerPowerup::punchSensor)
      .Field("powerSensor", &PlayerPowerup::powerSensor)
      .Field("spawnEffect", &PlayerPowerup::spawnEffect)
      .Field("despawnEffect", &PlayerPowerup::despawnEffect)
      .Field("closeCallToPower", &PlayerPowerup::closeCallToPower)
      .Field("powerupDuration", &PlayerPowerup::powerupDuration);
}

}  // namespace Farebolt
