/*
 * Sets up the container for the level framework: settings, storage, level components, signals and,
 * if chosen, haptics. The order in InstallBindings is deliberate: the haptics manager is created
 * before the signal bus is installed, but bound after the storage manager. Level signals are
 * declared last, on the bus that SignalBusInstaller::Install returned.
 */
#include "framework/installers/GameInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/reactive/Timers.h"
#include "engine/storage/DataFolder.h"
#include "framework/installers/SaveDataHapticsSetup.h"
#include "framework/level/GameManager.h"
#include "framework/level/LevelLoader.h"
#include "framework/signals/LevelSignals.h"
#include "framework/signals/SignalBusInstaller.h"
#include "framework/storage/StorageManager.h"

namespace Qorvex {
namespace {

using engine::signals::SubscriberPolicy;

// A missing settings asset is logged and replaced by a default-constructed T, so the pointer
// returned is never null.
template <class T>
std::shared_ptr<const T> OrDefaults(const std::shared_ptr<const T>& asset, const char* field) {
  if (asset) return asset;
  engine::Log::Error("GameInstaller: field '{}' has no asset; binding the defaults of a new one instead",
                     field);
  return std::make_shared<const T>();
}

// The six level-flow signals keep DeclareSignal's default subscriber policy; the nine after them,
// beginning with ProgressUpdateSignal, are marked Optional.
void DeclareLevelSignals(engine::signals::SignalBus& bus) {
  bus.DeclareSignal<LevelLoadSignal>();
  bus.DeclareSignal<LevelStartSignal>();
  bus.DeclareSignal<LevelCompleteSignal>();
  bus.DeclareSignal<LevelFailSignal>();
  bus.DeclareSignal<LevelLoadNextSignal>();
  bus.DeclareSignal<LevelLoadSameSignal>();
  bus.DeclareSignal<ProgressUpdateSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<GameMessageSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<GamePopupSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<ScoreUpdateSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<CurrencyUpdateSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<EntityUpdateSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<GameGestureSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<CurrencyAddPopupSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<CrossedWinSignal>(SubscriberPolicy::Optional);
}

}  // namespace

std::shared_ptr<IHapticsSetup> GameInstaller::HapticsSetupFor(engine::di::Container& container) const {
  // A setup already stored in hapticsSetup_ wins whatever the haptics option says. With none
  // stored and Haptics::None the result is null, which makes InstallBindings skip both haptics
  // steps.
  if (hapticsSetup_ || haptics == Haptics::None) return hapticsSetup_;
  const engine::DataFolder* folder = container.TryResolve<engine::DataFolder>();
  if (!folder) {
    engine::Log::Error(
        "GameInstaller: haptics \"SaveData\" needs the data folder (engine::DataFolder) bound by an earlier "
        "installer of the project container; no HapticsManager is bound");
    return nullptr;
  }
  return std::make_shared<SaveDataHapticsSetup>(container.GetWorld().Module<engine::reactive::Timers>(),
                                                *folder);
}

void GameInstaller::InstallBindings(engine::di::Container& container) {
  auto storageManager = std::make_shared<StorageManager>();
  const std::shared_ptr<IHapticsSetup> hapticsSetup = HapticsSetupFor(container);
  if (hapticsSetup) hapticsSetup->CreateHapticsManager();
  engine::signals::SignalBus& bus = SignalBusInstaller::Install(container);

  // The container keeps objects without const; every consumer takes the settings as const references.
  container.Bind<GameSettings>().FromInstance(
      std::const_pointer_cast<GameSettings>(OrDefaults(gameSettings, "gameSettings")));
  container.Bind<GeneralSettings>().FromInstance(
      std::const_pointer_cast<GeneralSettings>(OrDefaults(generalSettings, "generalSettings")));
  container.Bind<LevelLoader>().FromComponentInHierarchy(true).AsSingle();
  container.BindInstance(storageManager).AsSingle();
  // The storage manager was built here with make_shared and not by the container, so its injection
  // is queued explicitly.
  container.QueueForInject(*storageManager);
  // The setup object that created the manager also binds it, so both calls must stay on the same
  // instance.
  if (hapticsSetup) hapticsSetup->BindHapticsManager(container);
  container.Bind<GameManager>().FromComponentInHierarchy(true).AsSingle();
  DeclareLevelSignals(bus);
}

}  // namespace Qorvex
