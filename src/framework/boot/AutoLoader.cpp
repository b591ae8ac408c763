/*
 * Boots in one step with no held-back phase: the LevelLoader supplies the build index and the
 * scene manager loads it within Start.
 */
#include "framework/boot/AutoLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "framework/level/LevelLoader.h"

namespace _Project {

void AutoLoader::Start() {
  auto* levelLoader = GetWorld().FindObjectOfType<Qorvex::LevelLoader>(true);
  if (!levelLoader) {
    engine::Log::Error("AutoLoader on '{}': no LevelLoader in the scenes; nothing is loaded",
                       GetGameObject().Name());
    return;
  }
  // The index is read before the single-mode load begins, so the LevelLoader is still there to
  // answer.
  GetWorld().Module<engine::SceneManager>().LoadScene(levelLoader->GetSceneIndexToLoad(),
                                                      engine::LoadSceneMode::Single);
}

}  // namespace _Project
