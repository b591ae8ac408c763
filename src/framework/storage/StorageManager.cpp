/*
 * Keeps progress in two places: level, high score, currency and game data go through Store() to
 * the preferences, while score and entity counts stay in members. The score and entity setters
 * change their value first and fire afterwards, so a listener that reads back gets the new one.
 */
#include "framework/storage/StorageManager.h"

#include <algorithm>
#include <stdexcept>

#include "framework/signals/LevelSignals.h"

namespace Qorvex {

void StorageManager::Construct(engine::signals::SignalBus& signalBus, engine::Preferences& preferences) {
  _signalBus = &signalBus;
  _preferences = &preferences;
}

engine::Preferences& StorageManager::Store() const {
  if (!_preferences)
    throw std::logic_error(
        "StorageManager: used before it was injected; bind it with QueueForInject (GameInstaller does) "
        "or call Construct(signalBus, preferences) first");
  return *_preferences;
}

engine::signals::SignalBus& StorageManager::Bus() const {
  // Construct sets both pointers from references, so a non-null _preferences means that the bus is
  // set too.
  Store();  // same check, same message
  return *_signalBus;
}

int StorageManager::CurrentLevel() { return LoadOrCreateKeyInt(LEVEL_KEY, 1); }
void StorageManager::SetCurrentLevel(int value) { SetInt(LEVEL_KEY, value); }
int StorageManager::HighScore() { return LoadOrCreateKeyInt(HIGHSCORE_KEY, 1); }
void StorageManager::SetHighScore(int value) { SetInt(HIGHSCORE_KEY, value); }
int StorageManager::Currency() { return LoadOrCreateKeyInt(CURRENCY_KEY, 0); }
void StorageManager::SetCurrency(int value) { SetInt(CURRENCY_KEY, value); }

void StorageManager::SetCurrentScore(int value) {
  _currentScore = value;
  // On a fresh store HighScore() creates the key with 1, so a score of 1 leaves it alone and a
  // score of 5 replaces it. This runs before the signal so that listeners read the updated high
  // score.
  if (HighScore() < value) SetHighScore(value);
  Bus().Fire<ScoreUpdateSignal>();
}

// With a total of 5, a value of 7 becomes 5 and -3 becomes 0; with a total of -2, the result is 0.
void StorageManager::SetCurrentEntity(int value) {
  // Not std::clamp: a negative total must not make the bounds inverted (undefined for clamp).
  _currentEntity = std::max(0, std::min(value, _totalEntities));
  Bus().Fire<EntityUpdateSignal>();
}

void StorageManager::SetTotalEntities(int value) {
  _totalEntities = value;
  Bus().Fire<EntityUpdateSignal>();
}

bool StorageManager::GameDataAvailable() const { return Store().HasKey(GAMEDATA_KEY); }

void StorageManager::SaveGameData(std::string_view jsonString) {
  Store().SetString(GAMEDATA_KEY, jsonString);
}

std::optional<std::string> StorageManager::LoadGameData() const {
  // Testing the key first keeps "never saved" apart from a saved empty string.
  if (!Store().HasKey(GAMEDATA_KEY)) return std::nullopt;
  return Store().GetString(GAMEDATA_KEY);
}

int StorageManager::LoadOrCreateKeyInt(std::string_view key, int defaultValue) {
  engine::Preferences& store = Store();
  if (store.HasKey(key)) return store.GetInt(key, defaultValue);
  store.SetInt(key, defaultValue);
  return defaultValue;
}

void StorageManager::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }

}  // namespace Qorvex
