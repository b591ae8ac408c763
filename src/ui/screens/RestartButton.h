#pragma once
// Qorvex::RestartButton: a button that reloads the level itself, without the level framework.
//   its button (the Button on the same object, taken when it wakes)  OnClick_Restart → LoadSame
//   LoadSame  reloads the active scene by name, replacing every loaded scene; with
//             visualSettings.loadUI on, the "UI" scene is then loaded again additively
// The reload replaces the "UI" scene as well, so it is loaded again whether or not it was loaded
// when the button was pressed; both loads happen at the end of the frame, the level first.
// Injected field: _gameSettings.
#include "engine/core/Behaviour.h"
#include "engine/core/Listening.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/settings/GameSettings.h"

namespace Farebolt::UI {
void RegisterUiInjectors();
}

namespace Qorvex {

class RestartButton : public engine::Behaviour {
 public:
  static constexpr const char* UI_SCENE = "UI";

  void OnClick_Restart() { LoadSame(); }
  void LoadSame();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void Farebolt::UI::RegisterUiInjectors();

  const GameSettings* _gameSettings = nullptr;
  engine::Ref<engine::ui::Button> _restartButton;
  engine::Listening _listener;  // to the button's clicks, while enabled
};

}  // namespace Qorvex
