#pragma once
// Qorvex::PreGameUI: the screen before a level: "LEVEL n" and a start button.
//   enabled, LevelLoadSignal  SetPreGameUI: levelText = "LEVEL " + the stored level (logs
//                             "levelText is null" when there is none)
//   start button              StartGame: once only, fires LevelStartSignal, then hides the view
//   LevelStartSignal          Debug_StartGame: whoever fired it, the first one hides the view; later
//                             starts (and presses) are ignored for this screen's lifetime
// An empty view is the View on the same object; an empty startButton the first Button below it.
// Injected fields: _signalBus, _storageManager.
#include "engine/core/Behaviour.h"
#include "engine/core/Listening.h"
#include "engine/core/Ref.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "framework/storage/StorageManager.h"

namespace Farebolt::UI {
void RegisterUiInjectors();
}

namespace Qorvex {

class PreGameUI : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::View> view;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Button> startButton;

  bool LevelStarted() const { return _levelStarted; }
  void SetPreGameUI();
  void StartGame();
  void Debug_StartGame();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void Farebolt::UI::RegisterUiInjectors();

  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  StorageManager* _storageManager = nullptr;
  bool _levelStarted = false;
  engine::Listening _startListener;  // to the button's clicks, while enabled
};

}  // namespace Qorvex
