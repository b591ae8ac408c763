#include "gameplay/bonus/BonusInstaller.h"

#include "engine/core/Log.h"
#include "runner/kit/RunnerInstaller.h"

namespace Farebolt::Bonus {

void BonusInstaller::InstallBindings(engine::di::Container& container) {
  Qorvex::Runner::RunnerInstaller runner;
  runner.InstallBindings(container);
  if (!floatingText) {
    engine::Log::Error("BonusInstaller on '{}': field 'floatingText' has no asset; no labels will float",
                       Name());
    return;
  }
  // The asset is shared read-only; installing does not change it, but the interface is not const.
  ::UI::Floating::FloatingImageTextInstaller copy = *floatingText;
  copy.InstallBindings(container);
}

}  // namespace Farebolt::Bonus
