#include "analytics/bootstrap/AnalyticsInstaller.h"

#include <memory>

#include "analytics/bootstrap/AnalyticsDataFolder.h"
#include "analytics/bootstrap/GameAnalyticsWrapper.h"
#include "analytics/publisher/AnalyticsManager.h"
#include "analytics/publisher/AnalyticsSettings.h"
#include "engine/di/Container.h"

namespace Tervalo::Analytics::Bootstrap {
namespace {

// The wrapper is declared first so that it goes last: the manager's provider uses it to the end.
struct AnalyticsParts {
  std::unique_ptr<GameAnalyticsWrapper> wrapper;
  std::unique_ptr<AnalyticsManager> manager;
};

}  // namespace

void AnalyticsInstaller::InstallBindings(engine::di::Container& container) {
  const AnalyticsSettings& settings = AnalyticsSettings::Instance();
  Sdk::ServiceOptions options(AnalyticsDataFolder(container));
  options.collectorUrl = settings.CollectorUrl();
  options.offlineQueueLimit = settings.OfflineQueueLimit();

  auto parts = std::make_shared<AnalyticsParts>();
  parts->wrapper = std::make_unique<GameAnalyticsWrapper>(container.GetWorld(), std::move(options));
  parts->manager = std::make_unique<AnalyticsManager>(settings, *parts->wrapper);
  // Shares the parts' lifetime: the container holds the manager, the manager's parts stay together.
  std::shared_ptr<AnalyticsManager> manager(parts, parts->manager.get());
  container.BindInstance(manager).AsSingle();
}

}  // namespace Tervalo::Analytics::Bootstrap
