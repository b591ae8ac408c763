#pragma once
// Qorvex::GameConfig: the game's own tuning asset ("settings/GameConfig"), bound by LevelInstaller.
// No component of this game reads it yet.
namespace Qorvex {

class GameConfig {
 public:
  class GameVariables {
   public:
    // Score
    float glassMultiplier = 2.0f;
    float fillMultiplier = 3.0f;
    float topItemMultiplier = 3.0f;
    float floatItemMultiplier = 3.0f;
    float uniqueColorMultiplier = 5.0f;
    // Game
    bool removeGlassOnStep = false;
  };
  class CreativeVariables {};

  GameVariables gameVariables;
  CreativeVariables creativeVariables;
};

}  // namespace Qorvex
