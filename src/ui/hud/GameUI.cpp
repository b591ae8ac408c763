/*
 * Signals drive the HUD, and the values come from StorageManager except the bar's progress, which
 * the signal carries. _score and _entity hold what was last shown; they give the next count-up its
 * start and tell whether the entity count grew. Widgets are optional and skipped when missing, but
 * storage and the bus are checked before anything is subscribed, since most handlers use storage
 * unchecked.
 */
#include "ui/hud/GameUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "ui/hud/UIUtils.h"

namespace Qorvex {

bool GameUI::Injected() {
  if (_storageManager && _signalBus) return true;
  if (!_reported) engine::Log::Error("GameUI on '{}': not injected; the HUD stays as authored", Name());
  _reported = true;
  return false;
}

void GameUI::Start() {
  if (engine::ui::Image* tick = entityTickImg.Get()) tick->SetEnabled(false);
}

void GameUI::OnEnable() {
  if (!Injected()) return;
  subscriptions_.Subscribe<ProgressUpdateSignal, &GameUI::StatusUpdate>(*_signalBus, this);
  subscriptions_.Subscribe<LevelStartSignal, &GameUI::ShowUI>(*_signalBus, this);
  subscriptions_.Subscribe<LevelCompleteSignal, &GameUI::HideUI>(*_signalBus, this);
  subscriptions_.Subscribe<ScoreUpdateSignal, &GameUI::ScoreUpdate>(*_signalBus, this);
  subscriptions_.Subscribe<EntityUpdateSignal, &GameUI::EntityUpdate>(*_signalBus, this);
}

void GameUI::OnDisable() { subscriptions_.Clear(); }

void GameUI::SetScore(int value) {
  _score = value;
  if (engine::ui::Text* text = scoreText.Get()) text->text = std::to_string(value);
}

void GameUI::SetEntity(int value) {
  _entity = value;
  // This setter is public and may run before injection; the total then reads 0.
  const int total = _storageManager ? _storageManager->TotalEntities() : 0;
  engine::ui::Text* text = entityText.Get();
  if (text) {
    text->text = std::to_string(value);
    text->text += '/';
    text->text += std::to_string(total);
  }
  // With a total of 3, the values 1 and 2 stop here showing "1/3" and "2/3"; 3 goes on to swap the
  // text for the tick.
  if (value != total) return;
  if (text) text->SetEnabled(false);
  if (engine::ui::Image* tick = entityTickImg.Get()) tick->SetEnabled(true);
}

void GameUI::StatusUpdate(const ProgressUpdateSignal& signal) {
  if (engine::ui::Progressor* bar = progressor.Get()) bar->SetValue(signal.Progress);
}

void GameUI::ShowUI() {
  if (engine::ui::Progressor* bar = progressor.Get()) bar->SetValue(0.0f);
  const int level = _storageManager->CurrentLevel();
  if (engine::ui::Text* text = currentLevel.Get()) text->text = std::to_string(level);
  if (engine::ui::Text* text = nextLevel.Get()) text->text = std::to_string(level + 1);
  if (engine::ui::Text* text = levelTitle.Get()) text->text = "LEVEL " + std::to_string(level);
  if (engine::ui::View* view = gameView.Get()) view->Show();
  // The reset goes to storage, not just to the shown number, so the next entity update cannot
  // bring back the previous level's count.
  _storageManager->SetCurrentEntity(0);
}

void GameUI::HideUI() {
  if (engine::ui::View* view = gameView.Get()) view->Hide();
}

void GameUI::ScoreUpdate() {
  if (!GetGameObject().ActiveInHierarchy()) return;  // routines need a live, active owner
  // Starts from the number on screen: with 40 shown and 100 stored, half of the time gives 70.
  StartRoutine(UIUtils::IncrementScore(GetWorld().GetTime(), _score, _storageManager->CurrentScore(),
                                       kScoreCountTime, [this](int v) { SetScore(v); }));
}

void GameUI::EntityUpdate() {
  const int stored = _storageManager->CurrentEntity();
  // _entity still holds the previous count here, so the comparison must come before SetEntity.
  // Going from 2 to 3 pulses the icon; a reset from 3 to 0 only rewrites the text.
  if (_entity < stored) {
    if (engine::ui::Image* icon = entityImg.Get()) {
      GetWorld()
          .Module<engine::TweenManager>()
          .Scale(icon->GetTransform(), kPulseScale, kPulseTime)
          .SetEase(engine::Ease::InCirc)
          .SetLoops(2, engine::LoopType::Yoyo);
    }
  }
  SetEntity(stored);
}

}  // namespace Qorvex
