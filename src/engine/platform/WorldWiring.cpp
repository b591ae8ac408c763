/*
 * Registers scene-manager callbacks that pass each scene event on to the injection contexts and,
 * when given, the preferences store.
 */
#include "engine/platform/WorldWiring.h"

#include "engine/di/SceneContexts.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Preferences.h"

namespace engine {

void WireWorld(World& world, Preferences* preferences) {
  auto& scenes = world.Module<SceneManager>();
  auto& contexts = world.Module<di::SceneContexts>();
  scenes.OnSceneBuilt([&contexts](Scene& scene) { contexts.SceneBuilt(scene); });
  scenes.OnSceneLoaded([&contexts](Scene& scene, LoadSceneMode) { contexts.SceneActivated(scene); });
  scenes.OnSceneUnloading([&contexts](Scene& scene) { contexts.SceneUnloading(scene); });
  // The pointer is captured as it is, so the store must stay alive while scenes can change.
  if (preferences) scenes.OnActiveSceneChanged([preferences](Scene&) { preferences->OnSceneChange(); });
}

}  // namespace engine
