#include "analytics/AnalyticsTypes.h"

#include <memory>
#include <mutex>

#include "analytics/bootstrap/AnalyticsInitializer.h"
#include "analytics/bootstrap/AnalyticsInstaller.h"
#include "analytics/bootstrap/FBAnalytics.h"
#include "analytics/bootstrap/TervaloExtraInit.h"
#include "analytics/game/AnalyticsManager.h"
#include "analytics/sdk/EventServiceComponent.h"
#include "engine/core/Behaviour.h"
#include "engine/di/Container.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/installers/LevelBindings.h"

namespace Tervalo::Analytics {
namespace {

// LevelInstaller's first step: one game-side reporter per level scene, injected with the level's
// settings and the publisher's manager before anything uses it.
void BindGameAnalytics(engine::di::Container& container) {
  auto manager = std::make_shared<Qorvex::AnalyticsManager>();
  container.Bind<Qorvex::AnalyticsManager, Qorvex::ILevelAnalytics>().FromInstance(manager).AsSingle();
  container.QueueForInject(*manager);
}

void RegisterInjectors() {
  static std::once_flag once;
  std::call_once(once, [] {
    using engine::di::InjectorRegistry;
    InjectorRegistry::Register<Bootstrap::AnalyticsInitializer>();
    InjectorRegistry::Register<Qorvex::AnalyticsManager>();
  });
}

}  // namespace

void RegisterAnalyticsTypes(engine::reflect::TypeRegistry& types) {
  RegisterInjectors();
  Qorvex::LevelBindings::Set(Qorvex::LevelBindingStep::Analytics, &BindGameAnalytics);
  types.Record<Bootstrap::AnalyticsInstaller>("AnalyticsInstaller");
  types.Component<Bootstrap::AnalyticsInitializer>("AnalyticsInitializer").Base<engine::Behaviour>();
  types.Component<Bootstrap::FBAnalytics>("FBAnalytics").Base<engine::Behaviour>();
  types.Component<Qorvex::TervaloExtraInit>("TervaloExtraInit").Base<engine::Behaviour>();
  types.Component<Sdk::EventServiceComponent>("EventServiceComponent").Base<engine::Behaviour>();
}

}  // namespace Tervalo::Analytics
