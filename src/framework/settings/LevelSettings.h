#pragma once
// Qorvex::LevelSettings: how level numbers map to the build's scenes (part of GeneralSettings).
// Level scenes sit at build indexes 1 … totalLevels and are named after their level number ("1",
// "2", …); after the last one, levels are drawn from repeatFrom … totalLevels. The values are
// trusted at run time (see LevelLoader); Validate() is the authoring check against the scene list.
#include <span>
#include <string>
#include <vector>

namespace engine {
class BuildList;
}

namespace Qorvex {

class LevelSettings {
 public:
  enum class LevelLoadType : int { LoopMain = 0, SequenceThenRandom = 1 };

  bool instantRestart = true;  // on fail, restart at once instead of showing the lose view
  LevelLoadType levelLoadType = LevelLoadType::LoopMain;
  int totalLevels = 0;  // number of authored level scenes
  int repeatFrom = 0;   // first build index of the replay range after the last authored level

  // Parses every scene name as a decimal number and, when any parses, sets totalLevels to the
  // largest. True exactly when "numbered scenes were found" and "levelLoadType is
  // SequenceThenRandom" agree (both true or both false).
  bool Validate(std::span<const std::string> sceneNames);
  bool Validate(const engine::BuildList& build);
  // The settings and the scene list disagree: the negation of Validate().
  bool ShowNotSyncMessage(std::span<const std::string> sceneNames) { return !Validate(sceneNames); }
};

}  // namespace Qorvex
