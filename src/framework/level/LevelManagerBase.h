#pragma once
// Qorvex::LevelManagerBase: the level scene's manager, as the framework gives it.
//
// It records the level's GameState from the level-flow records (no transition is guarded: the last
// record heard wins) and reloads the active scene on LevelLoadSameSignal. LevelLoadNextSignal is
// heard and ignored: moving on is the LevelLoader's job. The subscriptions go through the virtual
// LevelStart / LevelComplete / LevelFail, so a derived manager's overrides are what run.
// Before the first frame it forces the time scale to 1 and records the stored level as RunningLevel.
//
// Injected: SignalBus and _storageManager (fields), before Awake. The Sim_ / Debug_ operations fire
// records for tools and tests; nothing in the game calls them.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "framework/level/GameState.h"
#include "framework/storage/StorageManager.h"

namespace Qorvex {

class LevelManagerBase : public engine::Behaviour {
 public:
  static constexpr std::string_view GameDebugMethods = "GameDebugMethods";

  engine::signals::SignalBus* SignalBus = nullptr;
  int RunningLevel = 0;

  GameState State() const { return _gameState; }

  void Start() override;
  // State WaitingToStart, then LevelLoadSignal.
  virtual void LevelLoadComplete();
  virtual void LevelStart();
  virtual void LevelComplete();
  virtual void LevelFail();
  virtual void Debug_LoadNextLevel();
  void LoadNext() {}
  // Reloads the active scene by name, in single mode (at the end of the frame when asked in one).
  void LoadSame();

  void Sim_LevelStart();
  void Sim_LevelComplete();
  void Sim_LevelFail();
  void Sim_LoadNextLevel();
  void Sim_IncreaseScore(int increment = 5);
  void Sim_PopupScore(engine::Vector3 worldPos);
  void Sim_PopupAddCurrency(engine::Vector3 worldPos);
  void Sim_GameMessage();
  // Progress is an absolute fraction: the argument goes into the record unchanged.
  void UpdateProgress(float increment = 0.5f);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // False (and an error logged) when the container did not inject this manager.
  bool Injected() const;

  StorageManager* _storageManager = nullptr;
  GameState _gameState = GameState::WaitingToStart;

 private:
  friend void RegisterFrameworkInjectors();
  engine::signals::SignalSubscriptions _signals;  // held while enabled
};

}  // namespace Qorvex
