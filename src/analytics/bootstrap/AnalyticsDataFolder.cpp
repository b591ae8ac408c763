/*
 * Asks the container first and returns the folder by value, so the caller keeps its own copy.
 */
#include "analytics/bootstrap/AnalyticsDataFolder.h"

namespace Tervalo::Analytics::Bootstrap {

engine::DataFolder AnalyticsDataFolder(engine::di::Container& container) {
  if (const engine::DataFolder* folder = container.TryResolve<engine::DataFolder>()) return *folder;
  return engine::DataFolder::Resolve();
}

}  // namespace Tervalo::Analytics::Bootstrap
