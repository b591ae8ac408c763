/*
 * Starts the debug options from a scene component, with the panel's "DebugOptions" entry serving
 * as the record of an earlier start.
 */
#include "gameplay/debug/DebugOptionsStartup.h"

#include "engine/debugpanel/DebugPanel.h"
#include "gameplay/debug/DebugOptions.h"

namespace Farebolt::Debug {

void DebugOptionsStartup::Start() {
  if (GetWorld().Module<engine::debugpanel::DebugPanel>().Find("DebugOptions")) return;  // started already
  DebugOptions::OnStartup(GetWorld());
}

}  // namespace Farebolt::Debug
