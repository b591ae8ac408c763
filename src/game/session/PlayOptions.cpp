/*
 * Splits the command line in one pass from left to right. Match tests the current argument against
 * one option name and extracts its value; ExtractPlayOptions stores it, or moves the argument on
 * to `rest`. The shared `error` string links the two, and the first error ends the pass.
 */
#include "game/session/PlayOptions.h"

#include <charconv>

namespace Farebolt::Session {
namespace {

// "--name=value" or "--name value"; false when `arg` is not this option.
bool Match(const std::vector<std::string>& args, std::size_t& i, std::string_view name, std::string& value,
           std::string& error) {
  const std::string& arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) {
      // True even though the value is missing: the option was recognised, so the caller must look
      // at `error`.
      error = std::string(name) + " needs a value";
      return true;
    }
    // Moves the caller's index past the value. Whatever comes next is taken, so "--scene --hash"
    // names the scene "--hash".
    value = args[++i];
    return true;
  }
  // The '=' test keeps longer names apart: "--levels=3" has an 's' there and ends up in `rest`.
  if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

}  // namespace

PlayOptionsResult ExtractPlayOptions(const std::vector<std::string>& args) {
  PlayOptionsResult result;
  for (std::size_t i = 0; i < args.size() && result.Ok(); ++i) {
    std::string value;
    if (Match(args, i, "--level", value, result.error)) {
      if (!result.Ok()) break;
      int level = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), level);
      // The end check rejects trailing text: "3x" parses as 3 but stops before the 'x'. An empty
      // or too large number fails through `ec`.
      if (ec != std::errc() || end != value.data() + value.size() || level < 0)
        result.error = "--level: '" + value + "' is not a build index (a whole number, 0 or more)";
      else
        result.options.level = level;
    } else if (Match(args, i, "--scene", value, result.error)) {
      if (result.Ok() && value.empty()) result.error = "--scene needs a scene name";
      result.options.scene = value;
    } else if (Match(args, i, "--replay", value, result.error)) {
      if (result.Ok() && value.empty()) result.error = "--replay needs a file";
      result.options.replay = value;
    } else if (Match(args, i, "--events", value, result.error)) {
      if (result.Ok() && value.empty()) result.error = "--events needs a file";
      result.options.events = value;
    } else if (args[i] == "--hash") {
      result.options.hash = true;
    } else {
      result.rest.push_back(args[i]);
    }
  }
  // Tests presence, not the number, so "--level 0" also conflicts with a scene.
  if (result.Ok() && result.options.level && !result.options.scene.empty())
    result.error = "--level and --scene both name the scene to start; give one";
  return result;
}

std::string PlayUsageText() {
  return "scripted play:\n"
         "  --level N      start at build index N (with the \"UI\" scene when the build list has it)\n"
         "  --scene NAME   start at the scene of that name\n"
         "  --replay FILE  drive the pointer from a pointer recording\n"
         "  --events FILE  write every signal fired and an end line as JSON Lines\n"
         "  --hash         print a digest of the final world and the stored values (replay checks)\n"
         "  A scripted run stops at the end of the frame in which the level completes or fails.\n";
}

}  // namespace Farebolt::Session
