#pragma once
// Tervalo::Analytics::Bootstrap::StartAnalyticsWithoutBoot(container): the analytics start-up for a run
// that has no boot scene to announce a load (scripted play from a level, tools): the same steps as
// AnalyticsInitializer::InitializeSDKs with consent: the user id (UserIdManager over
// AnalyticsDataFolder), TervaloInitialize(true, id) on the container's publisher's manager (queued
// events go out), the social SDK initialised or its activation reported. A container without the
// manager (no AnalyticsInstaller) is left alone; false then.
#include "engine/di/Container.h"

namespace Tervalo::Analytics::Bootstrap {

bool StartAnalyticsWithoutBoot(engine::di::Container& container);

}  // namespace Tervalo::Analytics::Bootstrap
