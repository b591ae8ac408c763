/*
 * Moves the stored level on and loads the scene that belongs to it. The next-level signal reaches
 * LevelComplete, which raises the number and hands it to LoadNextLevel, where it is turned into a
 * build index. Awake keeps its own copy of the stored level, which later advances leave alone.
 */
#include "framework/level/LevelLoader.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "framework/signals/LevelSignals.h"

namespace Qorvex {

using LoadType = LevelSettings::LevelLoadType;

void LevelLoader::Construct(const GameSettings& gameSettings, engine::signals::SignalBus& signalBus,
                            StorageManager& storageManager, const GeneralSettings& generalSettings) {
  _gameSettings = &gameSettings;
  m_signalBus = &signalBus;
  m_storageManager = &storageManager;
  _generalSettings = &generalSettings;
}

void LevelLoader::Awake() {
  if (!m_storageManager) {
    engine::Log::Error(
        "LevelLoader on '{}': not injected; bind it in the project container (GameInstaller does) and let "
        "the container inject it before it awakes",
        Name());
    return;
  }
  m_currentLevel = m_storageManager->CurrentLevel();
}

void LevelLoader::OnEnable() {
  // Construct sets the bus and the storage together, so a null bus goes with the error that Awake
  // logs.
  if (m_signalBus) _signals.Subscribe<LevelLoadNextSignal, &LevelLoader::LevelComplete>(*m_signalBus, this);
}

void LevelLoader::OnDisable() { _signals.Clear(); }

void LevelLoader::LevelComplete() {
  if (Settings().levelLoadType == LoadType::LoopMain) return;
  // Stored before the load, because the new scene's level manager reads CurrentLevel when it
  // starts and must find the raised number.
  m_storageManager->SetCurrentLevel(m_storageManager->CurrentLevel() + 1);
  LoadNextLevel(m_storageManager->CurrentLevel());
}

void LevelLoader::LoadNextLevel(int levelToLoad) {
  engine::Log::Info("LoadNextLevel");
  const int buildIndex = GetRefinedLevelToLoad(levelToLoad);
  // Tested again because this method is public: called directly in another mode, it still logs and
  // works out an index but loads nothing.
  if (Settings().levelLoadType == LoadType::SequenceThenRandom)
    GetWorld().Module<engine::SceneManager>().LoadScene(buildIndex, engine::LoadSceneMode::Single);
}

int LevelLoader::GetRefinedLevelToLoad(int levelToLoad) {
  const LevelSettings& settings = Settings();
  // With totalLevels 20 and repeatFrom 5, level 20 gives index 20, while level 21 gives a random
  // index from 5 to 20. Zero and negative levels pass through unchanged.
  if (levelToLoad <= settings.totalLevels) return levelToLoad;
  if (settings.repeatFrom < 1 && !warnedReplayRange_) {
    warnedReplayRange_ = true;
    engine::Log::Warning(
        "LevelLoader: levelSettings.repeatFrom is {}, so replaying may draw build index 0 (the boot scene); "
        "set it to a level scene (1 to totalLevels) in the GeneralSettings asset",
        settings.repeatFrom);
  }
  return GetWorld().GetRandom().RangeInclusive(settings.repeatFrom, settings.totalLevels);
}

}  // namespace Qorvex
