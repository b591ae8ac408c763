/*
 * Reloads the active scene when its button is clicked, and adds the shared UI scene again if the
 * settings ask for it. Awake must find the button before OnEnable listens to it; OnDisable ends
 * the listening.
 */
#include "ui/screens/RestartButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "ui/screens/ScreenChecks.h"

namespace Qorvex {

void RestartButton::Awake() {
  _restartButton = engine::Ref<engine::ui::Button>(GetGameObject().GetComponent<engine::ui::Button>());
}

void RestartButton::OnEnable() {
  if (!_gameSettings) {
    Farebolt::UI::detail::ReportNotInjected(*this, "RestartButton");
    return;
  }
  if (engine::ui::Button* button = _restartButton.Get())
    _listener.Listen(*button, button->OnClick(), [this] { OnClick_Restart(); });
}

void RestartButton::OnDisable() { _listener.Reset(); }

void RestartButton::LoadSame() {
  auto& scenes = GetWorld().Module<engine::SceneManager>();
  engine::Scene* active = scenes.GetActiveScene();
  if (!active) return;
  // Outside a frame the reload happens inside this call and takes this button with it: read first.
  const bool loadUI = _gameSettings && _gameSettings->visualSettings.loadUI;
  // A copy of the name, so that it outlives the scene it came from.
  const std::string name = active->Name();
  // The Single load goes first, because it would replace a UI scene added before it.
  scenes.LoadScene(name, engine::LoadSceneMode::Single);
  if (loadUI) scenes.LoadScene(UI_SCENE, engine::LoadSceneMode::Additive);
}

}  // namespace Qorvex
