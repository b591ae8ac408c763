#pragma once
// Farebolt::Tools::LevelBot: plays one level headless with the real game and nothing but the
// pointer, the way a careful player would: every frame it looks at the hazards ahead (HazardView)
// and holds when walking on is at least as safe as standing still, and waits otherwise. The naive
// policy holds from start to end, to show that a level has teeth.
// Each run gets a data folder of its own (removed afterwards), so the player's progress is never
// touched, unless a data folder is given; a run can keep its pointer as a recording that `farebolt --replay`
// plays back to the same end.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/platform/CommandLine.h"

namespace Farebolt::Tools {

enum class BotPolicy { Careful, HoldAlways };

struct BotOptions {
  BotPolicy policy = BotPolicy::Careful;
  double maxSeconds = 180.0;  // of game time; a level not over by then is a timeout
  std::uint64_t seed = engine::CommandLine::kDefaultSeed;  // the game's own, so replays match
  std::filesystem::path content;                           // empty: the game's content folder
  std::filesystem::path dataDir;                           // empty: a scratch folder, removed after
  bool trace = false;                                      // print each change of mind with what was seen
  std::filesystem::path recording;                         // empty: none kept
};

struct BotRun {
  std::string outcome;  // "Complete", "Fail", "Timeout", or "NoLevel" when it could not load
  double gameTime = 0.0;
  double wallTime = 0.0;
  std::int64_t frames = 0;
  int score = 0;
  float multiplier = 0.0f;  // of the compartment boarded; 0 when none was
  int waits = 0;            // times it let go of the pointer after the level had started
  bool recorded = false;    // the recording asked for was written
};

BotRun PlayLevel(int buildIndex, const BotOptions& options);

// The build indices of the game's levels: 1 … the number of scenes named by a number.
int LevelCount(const std::filesystem::path& content = {});

}  // namespace Farebolt::Tools
