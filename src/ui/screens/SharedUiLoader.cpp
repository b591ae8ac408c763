/*
 * Adds the shared interface scene once at start, if the settings ask for it and it is not loaded
 * yet.
 */
#include "ui/screens/SharedUiLoader.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "ui/screens/ScreenChecks.h"

namespace Farebolt::UI {

void SharedUiLoader::Start() {
  if (!_gameSettings) {
    detail::ReportNotInjected(*this, "SharedUiLoader");
    return;
  }
  if (!_gameSettings->visualSettings.loadUI) return;
  auto& scenes = GetWorld().Module<engine::SceneManager>();
  // Without this check an additive load would put a second copy of the scene beside the first.
  if (scenes.IsSceneLoaded(UI_SCENE)) return;
  scenes.LoadScene(UI_SCENE, engine::LoadSceneMode::Additive);
}

}  // namespace Farebolt::UI
