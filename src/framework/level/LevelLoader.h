#pragma once
// Qorvex::LevelLoader: turns the stored level number into the scene to play, and moves on when the
// win screen asks (LevelLoadNextSignal).
//
// Level number L maps to build index L while L <= totalLevels, and past the authored levels to an
// index drawn uniformly from repeatFrom … totalLevels (both inclusive), anew on every call; the
// stored number keeps counting. On LevelLoadNextSignal, with SequenceThenRandom, the stored level
// goes up by one and the scene for the new number is loaded in single mode; LoopMain does nothing.
// The level settings are read on every decision, never cached; their values are trusted (a range
// reaching index 0 is warned about once, then used). A build index outside the build list is the scene
// manager's to report: it logs it and loads nothing.
//
// Lives as long as the project container (bound by GameInstaller from the hierarchy); injected
// through Construct before Awake, which records the stored level once (GetSceneIndexToLoad).
#include "engine/core/Behaviour.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "framework/settings/GameSettings.h"
#include "framework/settings/GeneralSettings.h"
#include "framework/storage/StorageManager.h"

namespace Qorvex {

class LevelLoader : public engine::Behaviour {
 public:
  void Construct(const GameSettings& gameSettings, engine::signals::SignalBus& signalBus,
                 StorageManager& storageManager, const GeneralSettings& generalSettings);

  void LevelComplete();
  void LoadNextLevel(int levelToLoad);
  int GetRefinedLevelToLoad(int levelToLoad);
  // The scene for the level stored when this loader was created (the boot scene's loader uses it).
  int GetSceneIndexToLoad() { return GetRefinedLevelToLoad(m_currentLevel); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  const LevelSettings& Settings() const { return _generalSettings->levelSettings; }

  const GameSettings* _gameSettings = nullptr;
  const GeneralSettings* _generalSettings = nullptr;
  engine::signals::SignalBus* m_signalBus = nullptr;
  engine::signals::SignalSubscriptions _signals;  // held while enabled
  StorageManager* m_storageManager = nullptr;
  int m_currentLevel = 0;
  bool warnedReplayRange_ = false;
};

}  // namespace Qorvex
