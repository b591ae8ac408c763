#pragma once
// Qorvex::StorageManager: the one owner of the player's progress.
//
// Persistent values (level, high score, currency, the game-data string) live in the preferences
// store under fixed keys; per-run counters (score, entities) live here and start at 0. Reading an
// absent key creates it with its default, so "LEVELKEY" and "HIGHSCOREKEY" read 1 and
// "CURRENCYKEY" 0 on a fresh install. The score and entity setters announce every change
// (ScoreUpdateSignal, EntityUpdateSignal), even when the value is the same; the persistent setters
// announce nothing. Values are stored as given (a negative currency stays negative); nothing here
// asks the store to flush (the application saves on scene changes and on quit).
//
// Made once by GameInstaller and injected by the project container: Construct(bus, preferences)
// must run before any other call.
#include <optional>
#include <string>
#include <string_view>

#include "engine/signals/SignalBus.h"
#include "engine/storage/Preferences.h"

namespace Qorvex {

class StorageManager {
 public:
  static constexpr std::string_view LEVEL_KEY = "LEVELKEY";
  static constexpr std::string_view HIGHSCORE_KEY = "HIGHSCOREKEY";
  static constexpr std::string_view GAMEDATA_KEY = "GAMEDATAKEY";
  static constexpr std::string_view CURRENCY_KEY = "CURRENCYKEY";

  void Construct(engine::signals::SignalBus& signalBus, engine::Preferences& preferences);

  // The 1-based level number to play.
  int CurrentLevel();
  void SetCurrentLevel(int value);
  int HighScore();
  void SetHighScore(int value);
  // Whoever changes the currency fires CurrencyUpdateSignal when the display should follow.
  int Currency();
  void SetCurrency(int value);

  int CurrentScore() const { return _currentScore; }
  // Raises the high score when the new score beats it, then fires ScoreUpdateSignal.
  void SetCurrentScore(int value);
  int CurrentEntity() const { return _currentEntity; }
  // Clamped to 0 … TotalEntities(), then EntityUpdateSignal.
  void SetCurrentEntity(int value);
  int TotalEntities() const { return _totalEntities; }
  // Stored as given (the current entity is not clamped again), then EntityUpdateSignal.
  void SetTotalEntities(int value);

  bool GameDataAvailable() const;
  void SaveGameData(std::string_view jsonString);
  // Empty when nothing was saved; reading does not create the key.
  std::optional<std::string> LoadGameData() const;

  // The stored int under `key`; an absent key is first written with `defaultValue`.
  int LoadOrCreateKeyInt(std::string_view key, int defaultValue = 1);
  void SetInt(std::string_view key, int value);

 private:
  engine::Preferences& Store() const;
  engine::signals::SignalBus& Bus() const;

  engine::signals::SignalBus* _signalBus = nullptr;
  engine::Preferences* _preferences = nullptr;
  int _currentScore = 0;
  int _currentEntity = 0;
  int _totalEntities = 0;
};

}  // namespace Qorvex
