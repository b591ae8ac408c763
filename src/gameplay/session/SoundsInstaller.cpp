#include "gameplay/session/SoundsInstaller.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Farebolt::Session {

void SoundsInstaller::InstallBindings(engine::di::Container& container) {
  if (!installer) {
    engine::Log::Error(
        "SoundsInstaller on '{}': field 'installer' has no asset; installing a new one's defaults", Name());
    Qorvex::SoundPlayerInstaller defaults;
    defaults.InstallBindings(container);
    return;
  }
  // The asset is shared read-only; installing does not change it, but the interface is not const.
  Qorvex::SoundPlayerInstaller copy = *installer;
  // A level's footsteps, doors and trains start within its first seconds: its players are made
  // while it loads, not in the frame of its first sound.
  copy.initialSize = std::max(copy.initialSize, copy.poolSize);
  copy.InstallBindings(container);
}

}  // namespace Farebolt::Session
