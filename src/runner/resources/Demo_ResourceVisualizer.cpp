/*
 * Ties the subscription to the enabled state: the holder is read once per enable, and if none is
 * set then, nothing is heard until the next enable.
 */
#include "runner/resources/Demo_ResourceVisualizer.h"

#include "runner/resources/PlayerResourceBase.h"

namespace Qorvex::Runner {

void Demo_ResourceVisualizer::OnEnable() {
  if (PlayerResourceBase* holder = playerResource.Get())
    listening_.Listen(*holder, holder->OnResourceUpdated,
                      [this](PlayerResourceBase& h) { OnResourceUpdated(h); });
}

void Demo_ResourceVisualizer::OnDisable() { listening_.Reset(); }

void Demo_ResourceVisualizer::OnResourceUpdated(PlayerResourceBase& /*holder*/) {}

}  // namespace Qorvex::Runner
