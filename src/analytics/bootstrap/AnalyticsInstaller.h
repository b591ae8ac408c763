#pragma once
// Tervalo::Analytics::Bootstrap::AnalyticsInstaller: the installer (a settings asset,
// "settings/AnalyticsInstaller") that makes the publisher's analytics: it takes
// AnalyticsSettings::Instance(), makes a GameAnalyticsWrapper over our SDK (the data folder from
// AnalyticsDataFolder, the collector URL and the offline queue's limit from the settings) and the
// publisher's AnalyticsManager over both, and binds that manager as a single instance. From then on
// the manager accepts, and queues, events.
// Install it in the container that outlives scene loads (the project's), so the level scenes and the
// boot scene see the same manager. The wrapper is kept alive as long as the manager.
#include "engine/di/InstallerAsset.h"

namespace Tervalo::Analytics::Bootstrap {

class AnalyticsInstaller : public engine::di::InstallerAsset {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Tervalo::Analytics::Bootstrap
