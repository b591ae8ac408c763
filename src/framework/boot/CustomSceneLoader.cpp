/*
 * Changes only the choice of scene in SceneLoader's flow: the base LoadScene calls SceneToLoad
 * when it is about to load, and the override turns the stored level into a build index. Two cases
 * give back the authored _sceneToLoad instead.
 */
#include "framework/boot/CustomSceneLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Qorvex {

// Only the addresses are kept, so both services must outlive this loader.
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
  const int index = _levelLoader->GetRefinedLevelToLoad(_storageManager->CurrentLevel());
  const engine::Scene* boot = GetGameObject().GetScene();
  // Without an owning scene there is nothing to compare with, and the index is used as it is.
  if (boot && index == boot->BuildIndex()) {
    // Level settings with no authored levels (totalLevels 0) map every level to the boot scene: loading
    // it would boot again, for ever.
    engine::Log::Warning(
        "CustomSceneLoader on '{}': the stored level {} maps to the boot scene itself (build index {}); "
        "check "
        "totalLevels and repeatFrom in the GeneralSettings asset; loading build index {} instead",
        GetGameObject().Name(), _storageManager->CurrentLevel(), index, _sceneToLoad);
    return _sceneToLoad;
  }
  return index;
}

}  // namespace Qorvex
