/*
 * Does the whole start-up in one call, with no component, timer or held load. A true result means
 * that a manager was found and initialised; it says nothing about the social SDK, whose failure is
 * passed over silently.
 */
#include "analytics/bootstrap/AnalyticsStartWithoutBoot.h"

#include "analytics/bootstrap/AnalyticsDataFolder.h"
#include "analytics/publisher/AnalyticsManager.h"
#include "analytics/publisher/UserIdManager.h"
#include "analytics/social/SocialSdk.h"

namespace Tervalo::Analytics::Bootstrap {

bool StartAnalyticsWithoutBoot(engine::di::Container& container) {
  auto* manager = container.TryResolve<AnalyticsManager>();
  if (!manager) return false;
  UserIdManager userIds(AnalyticsDataFolder(container));
  manager->TervaloInitialize(true, userIds.GetUserId());
  using Social::SocialSdk;
  if (SocialSdk::IsInitialized())
    SocialSdk::ActivateApp();
  else
    SocialSdk::Init([] {
      if (SocialSdk::IsInitialized()) SocialSdk::ActivateApp();
    });
  return true;
}

}  // namespace Tervalo::Analytics::Bootstrap
