/*
 * Makes the bonus run's classes known in two ways: the injector entries name the members filled
 * from the container, and the component entries name the fields filled from content. A BonusRunner
 * needs both, since its bus, storage and label spawner are left out of its content fields.
 */
#include "gameplay/bonus/BonusTypes.h"

#include <mutex>

#include "engine/core/Behaviour.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/bonus/BonusInstaller.h"
#include "gameplay/bonus/BonusPlatform.h"
#include "gameplay/bonus/BonusRunner.h"

namespace Farebolt {

void RegisterBonusTypes(engine::reflect::TypeRegistry& types) {
  static std::once_flag once;
  // The injector registry is reached without an instance, so a second call with another
  // TypeRegistry must not add to it again, whereas the component entries below go into whichever
  // registry is passed.
  std::call_once(once, [] {
    engine::di::InjectorRegistry::Register<Bonus::BonusRunner>()
        .Field("_signalBus", &Bonus::BonusRunner::_signalBus)
        .Field("_storageManager", &Bonus::BonusRunner::_storageManager)
        .Field("_floatingText", &Bonus::BonusRunner::_floatingText);
  });
  types.Component<Bonus::BonusInstaller>("BonusInstaller")
      .Base<engine::Component>()
      .Field("floatingText", &Bonus::BonusInstaller::floatingText);
  types.Component<Bonus::BonusPlatform>("BonusPlatform").Base<engine::Behaviour>();
  types.Component<Bonus::BonusRunner>("BonusRunner")
      .Base<engine::Behaviour>()
      .Field("resources", &Bonus::BonusRunner::resources)
      .Field("ticket", &Bonus::BonusRunner::ticket)
      .Field("counter", &Bonus::BonusRunner::counter)
      .Field("ticketIcon", &Bonus::BonusRunner::ticketIcon)
      .Field("labelHeight", &Bonus::BonusRunner::labelHeight);
}

}  // namespace Farebolt
