#pragma once
// Qorvex::ILevelAnalytics: the level reports the game's LevelManager sends to the game-side
// analytics manager. That manager implements this interface and LevelInstaller binds it under it;
// while no implementation is bound, the level manager sends nothing. Level numbers of -1 mean
// "not given".
namespace Qorvex {

class ILevelAnalytics {
 public:
  virtual ~ILevelAnalytics() = default;
  virtual void Initialize() = 0;
  virtual void LevelLoaded(int level) = 0;
  virtual void LevelStarted(int level = -1) = 0;
  virtual void LevelComplete(int level = -1, int score = 0) = 0;
  virtual void LevelFail(int level = -1, int score = 0) = 0;
};

}  // namespace Qorvex
