#pragma once
// Qorvex::LevelManager: the game's level manager (one in every level scene).
//
// When created: total entities 0, the input check started, then LevelLoadComplete (state
// WaitingToStart, LevelLoadSignal). Before the first frame: the base step (time scale 1, running
// level), the analytics start-up once per GameManager lifetime, current entity 0, then
// CurrencyUpdateSignal. The input check looks at once and then every frame for the primary pointer
// going down; on the first press it fires LevelStartSignal, once per level scene, whatever the
// state or where the press landed.
// Start, complete and fail are reported to the analytics (ILevelAnalytics) after the base step:
// the start without a level, complete and fail with RunningLevel and the current run score.
//
// Injected: the base's fields, then Construct(gameManager, container); the analytics come from the
// container when one is bound (none is until the game-side analytics manager exists).
#include "engine/di/Container.h"
#include "engine/routine/Routine.h"
#include "framework/level/GameManager.h"
#include "framework/level/ILevelAnalytics.h"
#include "framework/level/LevelManagerBase.h"

namespace Qorvex {

class LevelManager : public LevelManagerBase {
 public:
  void Construct(GameManager& gameManager, engine::di::Container& container);

  bool LevelStarted() const { return _levelStarted; }

  void Start() override;
  void LevelStart() override;
  void LevelComplete() override;
  void LevelFail() override;

 protected:
  void Awake() override;

 private:
  engine::Routine CR_CheckInput();

  bool _levelStarted = false;
  ILevelAnalytics* _analyticsManager = nullptr;
  GameManager* _gameManager = nullptr;  // injected: lives on the keeper, beyond every level
};

}  // namespace Qorvex
