#pragma once
// Qorvex::LoseUI: the lose screen.
//   LevelFailSignal   ShowViewAfter: with levelSettings.instantRestart on, LoseButtonClick at once (the
//                     level reloads inside the fail's dispatch and this screen never shows); otherwise
//                     ShowView after visualSettings.showLoseUIAfter seconds of game time
//   ShowView          levelCompleteText = "LEVEL n FAIL"; losePnl to scale 0; view shown (animated).
//                     Bringing the panel back to size is the view's show animation (make losePnl the
//                     view's own object with a scale part on).
//   retry button      LoseButtonClick: LevelLoadSameSignal
// A pending ShowView ends only with this component. Empty view: the View on the same object; empty
// loadNextButton: the first Button below it.
// Injected fields: _signalBus, _gameSettings, _generalSettings, _storageManager.
#include "engine/core/Behaviour.h"
#include "engine/core/Listening.h"
#include "engine/core/Ref.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "framework/settings/GameSettings.h"
#include "framework/settings/GeneralSettings.h"
#include "framework/storage/StorageManager.h"

namespace Farebolt::UI {
void RegisterUiInjectors();
}

namespace Qorvex {

class LoseUI : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> losePnl;
  engine::Ref<engine::ui::View> view;
  engine::Ref<engine::ui::Text> levelCompleteText;
  engine::Ref<engine::ui::Button> loadNextButton;

  void ShowViewAfter();
  void ShowView();
  void LoseButtonClick();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void Farebolt::UI::RegisterUiInjectors();

  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  const GameSettings* _gameSettings = nullptr;
  const GeneralSettings* _generalSettings = nullptr;
  StorageManager* _storageManager = nullptr;
  engine::Listening _retryListener;  // to the button's clicks, while enabled
};

}  // namespace Qorvex
