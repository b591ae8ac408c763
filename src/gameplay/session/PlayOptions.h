#pragma once
// Farebolt::Session::PlayOptions: the scripted-play options of the farebolt executable, declared on
// the same engine::OptionParser as the runtime's options (engine::DeclareCommandLine), so one
// grammar reads the whole command line:
//   --level N             start at build index N (with the "UI" scene additively when the build list
//                         has it); 0, the boot scene, is refused: plain `farebolt` boots
//   --scene NAME          start at the scene of that name (the same)
//   --replay FILE         drive the pointer from a pointer recording (engine/pointer/PointerRecording.h)
//   --events FILE         write every signal fired, then an end line, as JSON Lines (EventsLog.h)
//   --hash                print the digest of the final world and the stored values (WorldDigest.h)
//   --after-outcome N     play on N steps after the first completion or failure
//   --set Record.field=V  override one settings field for the run (SettingsOverride.h); repeatable
// Each also as --name=value. A bad value is an error naming the option; CheckPlayOptions adds the
// rules between options (one of --level and --scene; the others need one of them).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/SettingsOverride.h"

namespace engine {
class OptionParser;
}

namespace Farebolt::Session {

struct PlayOptions {
  std::optional<int> level;
  std::string scene;   // empty: not given
  std::string replay;  // empty: not given
  std::string events;  // empty: not given
  bool hash = false;
  std::optional<std::int64_t> afterOutcome;         // steps played after the outcome; none: stop at it
  std::vector<engine::SettingsOverride> overrides;  // --set, in the order given

  bool Scripted() const { return level.has_value() || !scene.empty(); }
};

void DeclarePlayOptions(engine::OptionParser& parser, PlayOptions& options);
// The rules between the options once all are read; an error message, empty when fine.
std::string CheckPlayOptions(const PlayOptions& options);

}  // namespace Farebolt::Session
