#pragma once
// Farebolt::Session::GameSession: the game's composition over one world, shared by the executable,
// the tests, the benchmarks and bots.
//
// Compose(), once, before any scene loads:
//   1. every area's types in the world's content registry (RegisterGameTypes);
//   2. the project container: the preferences store and the data folder, then copies of the content's
//      installer assets: "settings/GameInstaller" with the game's haptics (the "SaveData" save file in
//      the data folder), then the boot scene's "settings/BootGameInstaller" (the "SaveData" save
//      system), "settings/MainSceneInstaller" (the boot loader as ISceneLoader) and
//      "settings/AnalyticsInstaller" (the publisher's analytics manager); a missing asset is logged
//      and a new installer's defaults are used;
//   3. the keeper "Framework" (GameManager and LevelLoader), kept across scene loads and injected by
//      the project container before it wakes.
// A level scene brings the rest: its LevelInstaller, its SoundsInstaller with the sound players'
// installer asset, and its SoundManager. A level loaded directly (LoadLevel, LoadScene) starts the
// analytics once as the boot scene would have.
// Boot(skipSplash) loads the boot scene (build index 0), whose loader plays the splash, starts the save
// file and the analytics, and hands over to the stored level's scene; "UI" then comes beside the
// first scene that takes over.
// LoadLevel(N)/LoadScene(name) load the scene (single), then "UI" additively when the build list has
// it. A level scene (build index 1 … totalLevels) started so becomes the stored level first, so the
// screens and the analytics name the level played and the boot path stays as it is. Boot and both loads
// open the default sound output (null) first unless the front-end chose one, so the level's clips go
// onto the device as it loads and no frame opens it. Outcome(): the first LevelCompleteSignal or
// LevelFailSignal heard on the project bus since Compose (heard before the level's own handlers, so
// OutcomeScore() is the score of that run even when an instant restart follows at once), with
// OnOutcome for whoever stops the run then.
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/signals/SignalConnection.h"
#include "engine/storage/DataFolder.h"
#include "framework/level/GameState.h"

namespace engine {
class GameObject;
class Preferences;
class World;
namespace di {
class Container;
}
}  // namespace engine
namespace Qorvex {
class LevelManager;
class StorageManager;
}  // namespace Qorvex

namespace Farebolt::Session {

class GameSession {
 public:
  GameSession(engine::World& world, engine::Preferences& preferences, engine::DataFolder dataFolder);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  void Compose();
  bool Boot(bool skipSplash = false);
  bool LoadLevel(int buildIndex);
  bool LoadScene(std::string_view name);

  engine::World& World() { return world_; }
  engine::di::Container& Project();
  Qorvex::StorageManager& Storage();
  // The level manager of the loaded level scene, or null.
  Qorvex::LevelManager* Level() const;
  // The level's state (WaitingToStart without a level manager).
  Qorvex::GameState State() const;

  std::optional<Qorvex::GameState> Outcome() const { return outcome_; }
  // The run score when the outcome was heard (an instant restart resets it within the same fire).
  int OutcomeScore() const { return outcomeScore_; }
  void OnOutcome(std::function<void(Qorvex::GameState)> callback) { onOutcome_ = std::move(callback); }

 private:
  void LoadUiBeside();
  void StoreLevelPlayed(int buildIndex);
  void StartAnalyticsOnce();
  void Heard(Qorvex::GameState outcome);

  engine::World& world_;
  engine::Preferences& preferences_;
  engine::DataFolder dataFolder_;
  bool composed_ = false;
  bool analyticsStarted_ = false;
  std::optional<int> uiHook_;
  bool uiBesideBoot_ = false;
  std::optional<Qorvex::GameState> outcome_;
  int outcomeScore_ = 0;
  std::function<void(Qorvex::GameState)> onOutcome_;
  engine::signals::SignalConnection completeHeard_;
  engine::signals::SignalConnection failHeard_;
};

}  // namespace Farebolt::Session
