#include "engine/platform/WorldWiring.h"

#include <cstdlib>  // defines __GLIBC__ where it applies
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
  if (preferences) scenes.OnActiveSceneChanged([preferences](Scene&) { preferences->OnSceneChange(); });
  // What an unloaded scene freed (the boot's splash: its decoder and frames) goes back to the
  // system, so that the next scene's peak does not stand on top of it.
  scenes.OnSceneUnloaded([](Scene&) {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
  });
}

}  // namespace engine
