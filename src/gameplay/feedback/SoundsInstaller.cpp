#include "gameplay/feedback/SoundsInstaller.h"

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
  copy.InstallBindings(container);
}

}  // namespace Farebolt::Session
