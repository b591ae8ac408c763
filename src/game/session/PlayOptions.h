#pragma once
// Farebolt::Session::PlayOptions: the scripted-play options of the farebolt executable, read before
// the runtime's own options so that each side keeps its own parser:
//   --level N      start at build index N (with the "UI" scene additively when the build list has it)
//   --scene NAME   start at the scene of that name (the same)
//   --replay FILE  drive the pointer from a pointer recording (engine/pointer/PointerRecording.h)
//   --events FILE  write every signal fired, then an end line, as JSON Lines (EventsLog.h)
//   --hash         print the digest of the final world and the stored values (WorldDigest.h)
// Each also as --name=value. ExtractPlayOptions removes what it recognises from `args` and leaves the
// rest, in order, for the runtime's parser; a missing or bad value is an error naming the option.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Farebolt::Session {

struct PlayOptions {
  std::optional<int> level;
  std::string scene;   // empty: not given
  std::string replay;  // empty: not given
  std::string events;  // empty: not given
  bool hash = false;

  bool Scripted() const { return level.has_value() || !scene.empty(); }
};

struct PlayOptionsResult {
  PlayOptions options;
  std::vector<std::string> rest;  // the arguments left for the runtime
  std::string error;              // empty when fine

  bool Ok() const { return error.empty(); }
};

PlayOptionsResult ExtractPlayOptions(const std::vector<std::string>& args);
std::string PlayUsageText();

}  // namespace Farebolt::Session
