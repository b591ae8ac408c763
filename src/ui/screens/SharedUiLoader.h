#pragma once
// Farebolt::UI::SharedUiLoader: keeps the shared "UI" scene beside every level. A level loads as the
// one scene (the framework's reloads and level changes replace every loaded scene, "UI" included), so
// the level's own HUD canvas carries this component: on Start, with visualSettings.loadUI on and no
// scene named "UI" loaded, it loads "UI" additively (at the end of the frame when asked during one).
// With "UI" already there (loaded beside the level by whoever loaded the level) it does nothing.
// Injected field: _gameSettings.
#include "engine/core/Behaviour.h"
#include "framework/settings/GameSettings.h"

namespace Farebolt::UI {
void RegisterUiInjectors();

class SharedUiLoader : public engine::Behaviour {
 public:
  static constexpr const char* UI_SCENE = "UI";

 protected:
  void Start() override;

 private:
  friend void RegisterUiInjectors();
  const Qorvex::GameSettings* _gameSettings = nullptr;
};

}  // namespace Farebolt::UI
