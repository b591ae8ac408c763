#include "framework/boot/CustomSceneLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Qorvex {

void CustomSceneLoader::Construct(StorageManager& storageManager, LevelLoader& levelLoader) {
  _storageManager = &storageManager;
  _levelLoader = &levelLoader;
}

int CustomSceneLoader::SceneToLoad() {
  if (!_storageManager || !_levelLoader) {
    engine::Log::Error(
        "CustomSceneLoader on '{}': not injected; loading build index {} instead of the stored level",
        GetGameObject().Name(), _sceneToLoad);
    return _sceneToLoad;
  }
  return _levelLoader->GetRefinedLevelToLoad(_storageManager->CurrentLevel());
}

}  // namespace Qorvex
