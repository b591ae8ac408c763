/*
 * Ties the loading of the save file to the boot loader's announcement, so this Start has to run
 * before that announcement is made.
 */
#include "framework/boot/GameInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tervalo::Lite::Bootstrap {

void GameInitializer::Start() {
  if (!_saveSystem || !_sceneLoader) {
    engine::Log::Error(
        "GameInitializer on '{}': not injected (save system and scene loader); the save file "
        "is not loaded at boot",
        GetGameObject().Name());
    return;
  }
  _sceneLoader->OnSceneLoadStarted()
      .Subscribe([this](const ISceneLoader::SceneLoadStarted&) {
        // Only receives InitSaveData's verdict; nothing here branches on it.
        bool valid = false;
        _saveSystem->InitSaveData(valid);
      })
      .AddTo(*this);
}

}  // namespace Tervalo::Lite::Bootstrap
