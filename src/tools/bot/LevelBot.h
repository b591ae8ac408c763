#pragma once
// Farebolt::Tools::LevelBot: plays one level headless with the real game and nothing but the
// pointer. On a station level the careful policy looks at the hazards ahead every frame (HazardView)
// and holds when walking on is at least as safe as standing still, and waits otherwise; the hesitant
// one sees the same but touches late, walks a few steps at a time and stops to look round (in the
// open, not on the board ride), lets the first chance go by and takes a moment to go on; the
// fastest is the quickest careful run that still completes, found by playing the level again with
// ever smaller safety margins and shorter looks ahead (and walking on under blinking gate lights)
// until they fail. The naive policy holds from start to end, to show that a level has teeth.
// On a bonus run (the runner kit's PathRunner) the runner goes by itself: every policy but the naive
// one steers it by dragging to the lane RunnerView picks (clear of the props, through the better step
// gate, past the coins); the naive one holds still in the middle.
// Each run gets a data folder of its own (removed afterwards), so the player's progress is never
// touched, unless a data folder is given; a run can keep its pointer as a recording that `farebolt --replay`
// plays back to the same end.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/platform/CommandLine.h"

namespace Farebolt::Tools {

enum class BotPolicy { Careful, HoldAlways, Fastest, Hesitant };

const char* PolicyName(BotPolicy policy);  // "careful", "naive", "fastest", "hesitant"

struct BotOptions {
  BotPolicy policy = BotPolicy::Careful;
  double maxSeconds = 180.0;  // of game time; a level not over by then is a timeout
  std::uint64_t seed = engine::CommandLine::kDefaultSeed;  // the game's own, so replays match
  std::filesystem::path content;                           // empty: the game's content folder
  std::filesystem::path dataDir;                           // empty: a scratch folder, removed after
  bool trace = false;                                      // print each change of mind with what was seen
  std::filesystem::path recording;                         // empty: none kept
  // How the careful policy looks and acts (the fastest search and the hesitant policy set their own).
  float margin = 0.2f;               // closer than this beyond touching counts as a contact
  float horizon = 1.0f;              // seconds looked ahead
  bool blinkingIsShut = true;        // a gate whose lights blink counts as shut
  float hesitation = 0.4f;           // seconds taken to go on after a wait (where standing still is safe)
  float firstTouch = 10.0f / 60.0f;  // seconds before the first touch
  int chancesLetGo = 0;              // after a wait, clear moments let go by before going on
  // Walking a few steps at a time: after holding this long, let go for `stepPause` seconds to look
  // round, wherever standing still is safe (0: hold as long as the way is clear).
  float stepHold = 0.0f;
  float stepPause = 0.0f;
};

struct BotRun {
  std::string outcome;  // "Complete", "Fail", "Timeout", or "NoLevel" when it could not load
  double gameTime = 0.0;
  double wallTime = 0.0;
  std::int64_t frames = 0;
  int score = 0;
  float multiplier = 0.0f;  // of the compartment boarded; 0 when none was
  int waits = 0;            // times it let go of the pointer after the level had started
  double reachedAt = -1.0;  // game time the commuter reached the platform (the compartment is chosen), or -1
  std::string kind;         // "station", or "bonus" for a run of the runner kit
  std::string scene;        // the scene file's name ("Level3", "Bonus1")
  float margin = 0.0f;      // the safety margin the run was played with
  bool recorded = false;    // the recording asked for was written
};

BotRun PlayLevel(int buildIndex, const BotOptions& options);

// The build indices of the game's levels: 1 … the number of scenes named by a number.
int LevelCount(const std::filesystem::path& content = {});

// The file name (without folder and extension) of the scene at a build index, or "" when none.
std::string SceneName(int buildIndex, const std::filesystem::path& content = {});

}  // namespace Farebolt::Tools
