/*
 * Enters the analytics types in the engine's registries: injectors for the classes set up through
 * Construct, a binding step for level scenes, and the names of records and components.
 * RegisterAnalyticsTypes is the way in; it sets up injection and the level step before it
 * describes the types to the given registry. The injector part runs once per process, while the
 * rest runs on every call. BindGameAnalytics is only handed over here and does its work when a
 * level's bindings are made.
 */
#include "analytics/AnalyticsTypes.h"

#include <memory>
#include <mutex>

#include "analytics/bootstrap/AnalyticsInitializer.h"
#include "analytics/bootstrap/AnalyticsInstaller.h"
#include "analytics/bootstrap/FBAnalytics.h"
#include "analytics/bootstrap/TervaloExtraInit.h"
#include "analytics/game/AnalyticsManager.h"
#include "analytics/publisher/AnalyticsSettings.h"
#include "analytics/publisher/IdfaAuthorizationInfoContainer.h"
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
  // One object is bound under both its own type and the interface, so either way of resolving it
  // reaches the same reporter.
  auto manager = std::make_shared<Qorvex::AnalyticsManager>();
  container.Bind<Qorvex::AnalyticsManager, Qorvex::ILevelAnalytics>().FromInstance(manager).AsSingle();
  // The object is made here and not by the container, so its injection has to be asked for. Until
  // Construct has run, its pointers are null and it drops level events.
  container.QueueForInject(*manager);
}

void RegisterInjectors() {
  // The injector registry is reached through static calls and belongs to no TypeRegistry, so a
  // second call with another TypeRegistry must skip this part.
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
  // The strings are the keys that content files use, so renaming a member is harmless but changing
  // its string cuts off existing content.
  types.Record<AnalyticsSettings>("AnalyticsSettings")
      .Field("_gameAnalyticsIosGameKey", &AnalyticsSettings::_gameAnalyticsIosGameKey)
      .Field("_gameAnalyticsIosSecretKey", &AnalyticsSettings::_gameAnalyticsIosSecretKey)
      .Field("_gameAnalyticsAndroidGameKey", &AnalyticsSettings::_gameAnalyticsAndroidGameKey)
      .Field("_gameAnalyticsAndroidSecretKey", &AnalyticsSettings::_gameAnalyticsAndroidSecretKey)
      .Field("_facebookAppId", &AnalyticsSettings::_facebookAppId)
      .Field("_facebookClientToken", &AnalyticsSettings::_facebookClientToken)
      .Field("_loggingEnabled", &AnalyticsSettings::_loggingEnabled)
      .Field("_collectorUrl", &AnalyticsSettings::_collectorUrl)
      .Field("_offlineQueueLimit", &AnalyticsSettings::_offlineQueueLimit);
  using IdfaAuthorization::IdfaAuthorizationInfoContainer;
  types.Record<IdfaAuthorizationInfoContainer>("IdfaAuthorizationInfoContainer")
      .Field("_userTrackingUsageDescription", &IdfaAuthorizationInfoContainer::_userTrackingUsageDescription)
      .Field("_skadNetworkIds", &IdfaAuthorizationInfoContainer::_skadNetworkIds);
  types.Component<Bootstrap::AnalyticsInitializer>("AnalyticsInitializer").Base<engine::Behaviour>();
  types.Component<Bootstrap::FBAnalytics>("FBAnalytics").Base<engine::Behaviour>();
  types.Component<Qorvex::TervaloExtraInit>("TervaloExtraInit").Base<engine::Behaviour>();
  types.Component<Sdk::EventServiceComponent>("EventServiceComponent").Base<engine::Behaviour>();
}

}  // namespace Tervalo::Analytics
