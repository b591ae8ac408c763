#include "ui/screens/RestartButton.h"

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
    _listener = button->AddListener([this] { OnClick_Restart(); });
}

void RestartButton::OnDisable() {
  if (engine::ui::Button* button = _restartButton.Get()) button->RemoveListener(_listener);
  _listener = -1;
}

void RestartButton::LoadSame() {
  auto& scenes = GetWorld().Module<engine::SceneManager>();
  engine::Scene* active = scenes.GetActiveScene();
  if (!active) return;
  scenes.LoadScene(active->Name(), engine::LoadSceneMode::Single);
  if (_gameSettings && _gameSettings->visualSettings.loadUI)
    scenes.LoadScene(UI_SCENE, engine::LoadSceneMode::Additive);
}

}  // namespace Qorvex
