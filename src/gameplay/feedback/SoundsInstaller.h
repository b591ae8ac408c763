#pragma once
// Farebolt::Session::SoundsInstaller: a level scene's pooled sounds. A scene installer that installs
// its `installer` asset (the sound manager from the scene, the pool of sound players) into the scene's
// container, so a level file needs only this component and a SoundManager object. Without an asset it
// logs the field and installs a new asset's defaults (plain players).
#include <memory>

#include "engine/di/SceneInstaller.h"
#include "feedback/sounds/SoundPlayerInstaller.h"

namespace Farebolt::Session {

class SoundsInstaller : public engine::di::SceneInstaller {
 public:
  std::shared_ptr<const Qorvex::SoundPlayerInstaller> installer;

  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Farebolt::Session
