#pragma once
// Qorvex::WinUI: the win screen.
//   Start                 collects _finalScoreUI: every IFinalScoreUI on its object and active descendants
//   LevelCompleteSignal   ShowWinView: ShowView after visualSettings.showWinUIAfter seconds (game time)
//   ShowView              levelText = "LEVEL n COMPLETE" (the level has not advanced yet); victoryPnl
//                         to scale 0; every panel Prepare(stored entities, stored score); view shown
//                         (animated); victoryPnl scales to 1 over victoryPnlOpenDuration, InCirc, and
//                         then every panel's Show runs
//   continue button       WinButtonClick: LevelLoadNextSignal, at any moment after the view shows
//   destroyed             the tweens of its own objects are killed (not completed)
// The view stays up until the scene goes. Empty view: the View on the same object; empty winButton:
// the first Button below it. Injected fields: _signalBus, _gameSettings, _storageManager.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Listening.h"
#include "engine/core/Ref.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "framework/settings/GameSettings.h"
#include "framework/storage/StorageManager.h"
#include "ui/screens/IFinalScoreUI.h"

namespace Farebolt::UI {
void RegisterUiInjectors();
}

namespace Qorvex {

class WinUI : public engine::Behaviour {
 public:
  float victoryPnlOpenDuration = 0.5f;  // seconds
  engine::Ref<engine::ui::View> view;
  engine::Ref<engine::ui::Text> levelCompleteText;  // the scene's; not written here
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Button> winButton;
  engine::Ref<engine::GameObject> victoryPnl;

  void OnLevelComplete() { ShowWinView(); }
  void ShowWinView();
  void ShowView();
  void WinButtonClick();
  // The panels collected on Start that still exist.
  std::vector<IFinalScoreUI*> FinalScorePanels() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend void Farebolt::UI::RegisterUiInjectors();
  void RevealPanels();

  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  const GameSettings* _gameSettings = nullptr;
  StorageManager* _storageManager = nullptr;
  std::vector<engine::Ref<engine::Component>> _finalScoreUI;  // each an IFinalScoreUI
  engine::Listening _winListener;                             // to the button's clicks, while enabled
};

}  // namespace Qorvex
