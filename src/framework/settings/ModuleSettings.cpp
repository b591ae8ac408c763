/*
 * Sets enableAnalytics from PlayerUtils, whose check returns true whatever directive is passed.
 */
#include "framework/settings/ModuleSettings.h"

#include "framework/settings/PlayerUtils.h"

namespace Qorvex {

void ModuleSettings::GetAnalytics() {
  enableAnalytics = PlayerUtils::IsDefineDirectiveExists(ANALYTICS_DIRECTIVE);
}

}  // namespace Qorvex
