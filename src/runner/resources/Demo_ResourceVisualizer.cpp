#include "runner/resources/Demo_ResourceVisualizer.h"

#include "runner/resources/PlayerResourceBase.h"

namespace Qorvex::Runner {

void Demo_ResourceVisualizer::OnEnable() {
  PlayerResourceBase* holder = playerResource.Get();
  if (!holder) return;
  subscribed_.Reset(holder);
  listener_ = holder->OnResourceUpdated.Add([this](PlayerResourceBase& h) { OnResourceUpdated(h); });
}

void Demo_ResourceVisualizer::OnDisable() {
  // A holder destroyed first took its list (and our callback) with it.
  if (PlayerResourceBase* holder = subscribed_.Get()) holder->OnResourceUpdated.Remove(listener_);
  subscribed_.Reset();
}

void Demo_ResourceVisualizer::OnResourceUpdated(PlayerResourceBase& /*holder*/) {}

}  // namespace Qorvex::Runner
