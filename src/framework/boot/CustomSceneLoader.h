#pragma once
// Qorvex::CustomSceneLoader: the game's boot loader: SceneLoader's flow (splash, forced start,
// held-back load, announcement), loading the scene of the stored level instead of `_sceneToLoad`:
// LevelLoader::GetRefinedLevelToLoad(StorageManager::CurrentLevel()), so a level past the authored
// ones draws from the replay range. Injected through Construct (the project container's
// StorageManager and LevelLoader) before it awakes; without them it falls back to `_sceneToLoad`.
// A stored level that maps to the boot scene itself (level settings without authored levels: totalLevels
// 0) would boot for ever: that is warned about and `_sceneToLoad` is loaded instead.
#include "framework/boot/SceneLoader.h"
#include "framework/level/LevelLoader.h"
#include "framework/storage/StorageManager.h"

namespace Qorvex {

class CustomSceneLoader : public Tervalo::Lite::Bootstrap::SceneLoader {
 public:
  void Construct(StorageManager& storageManager, LevelLoader& levelLoader);

 protected:
  int SceneToLoad() override;

 private:
  StorageManager* _storageManager = nullptr;
  LevelLoader* _levelLoader = nullptr;  // injected: lives on the keeper, beyond every level
};

}  // namespace Qorvex
