/*
 * Makes the main canvas through the scene's container once the injection, settings and template
 * checks have passed.
 */
#include "framework/installers/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/SceneContexts.h"
#include "engine/scene/Instantiate.h"

namespace Qorvex {

void UIManager::Start() {
  if (!_gameSettings) {
    engine::Log::Error(
        "UIManager on '{}': not injected; let the scene's container inject it before it awakes", Name());
    return;
  }
  if (!_gameSettings->visualSettings.loadUI) return;
  if (!mainCanvas) {
    engine::Log::Warning("UIManager on '{}': no mainCanvas template; no main canvas is made", Name());
    return;
  }
  engine::Scene* scene = GetGameObject().GetScene();
  engine::di::Container& container = GetWorld().Module<engine::di::SceneContexts>().For(GetGameObject());
  // The copy starts dormant so that its components cannot awake before the container has injected
  // them; an active copy would run Awake with unset dependencies.
  container.Instantiate([&]() -> engine::GameObject& {
    return engine::Instantiate(*mainCanvas, {.scene = scene, .dormant = true});
  });
}

}  // namespace Qorvex
