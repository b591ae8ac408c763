#pragma once
// Qorvex::GameUI: the in-level HUD: level numbers around the path's progress bar, the run score and
// the entity counter. Driven by signals, it reads StorageManager and never changes the level state.
//
// While enabled it hears:
//   ProgressUpdateSignal  StatusUpdate: the bar takes the signal's Progress
//   LevelStartSignal      ShowUI: bar to 0; current level and level + 1 written (and "LEVEL n" to
//                         levelTitle when there is one); gameView shown
//                         (animated); StorageManager's entity count set to 0 (which refreshes the counter)
//   LevelCompleteSignal   HideUI: gameView hidden (animated). A failed level keeps the HUD up.
//   ScoreUpdateSignal     a 0.25 s count-up from the shown score to the stored one. Count-ups are
//                         never stopped: the one started last ends last, with the newest value.
//   EntityUpdateSignal    a count that grew pulses entityImg (scale 2, 0.25 s InCirc, yoyo back);
//                         then Entity takes the stored count
// Score writes plain digits; Entity writes "count/total" and, once the count equals the total,
// disables entityText and enables entityTickImg for good. Start disables entityTickImg.
//
// Injected fields: _storageManager, _signalBus. Not injected, it logs once and does nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/ui/Image.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "framework/signals/LevelSignals.h"
#include "framework/storage/StorageManager.h"

namespace Farebolt::UI {
void RegisterUiInjectors();
}

namespace Qorvex {

class GameUI : public engine::Behaviour {
 public:
  static constexpr float kScoreCountTime = 0.25f;  // seconds
  static constexpr float kPulseScale = 2.0f;
  static constexpr float kPulseTime = 0.25f;  // one way; the yoyo doubles it

  engine::Ref<engine::ui::Text> currentLevel;
  engine::Ref<engine::ui::Text> nextLevel;
  engine::Ref<engine::ui::Progressor> progressor;
  engine::Ref<engine::ui::View> gameView;
  engine::Ref<engine::ui::Text> scoreText;
  engine::Ref<engine::Transform> entityPnl;  // the scene's panel; the code does not touch it
  engine::Ref<engine::ui::Image> entityImg;
  engine::Ref<engine::ui::Text> entityText;
  engine::Ref<engine::ui::Image> entityTickImg;
  engine::Ref<engine::ui::Text> levelTitle;  // "LEVEL n" over the progress bar, written by ShowUI

  int Score() const { return _score; }
  void SetScore(int value);
  int Entity() const { return _entity; }
  void SetEntity(int value);

  void StatusUpdate(const ProgressUpdateSignal& signal);
  void ShowUI();
  void HideUI();
  void ScoreUpdate();
  void EntityUpdate();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void Farebolt::UI::RegisterUiInjectors();
  bool Injected();

  StorageManager* _storageManager = nullptr;
  engine::signals::SignalBus* _signalBus = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;  // ended in OnDisable
  int _score = 0;
  int _entity = 0;
  bool _reported = false;
};

}  // namespace Qorvex
