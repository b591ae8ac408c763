#pragma once
// The farebolt-data tool: looks at and edits the data folder from the command line.
//   [--data-dir DIR] show                     the preferences, then every save file with its validity
//   [--data-dir DIR] set FILE KEY JSON_VALUE  stores a value through SaveSystemJson (Normal mode; the
//                                             digest is written for every file except "Analytics");
//                                             FILE "preferences.json" is set-pref
//   [--data-dir DIR] set-pref KEY JSON_VALUE  stores a whole number (32-bit) or a string in the
//                                             preferences store, in its own format; a key keeps the
//                                             kind it has; a damaged store is left alone (exit 1)
//   [--data-dir DIR] verify FILE              exit 0 when FILE is a clean save that passes its integrity
//                                             check, 1 when it does not (or does not exist); the line
//                                             says why: no such file, the digest missing or
//                                             unreadable, or the file changed since it was written
// Without --data-dir the folder is chosen as the game chooses it. FILE is a plain file name inside the
// folder and a save file (no extension, not a "_hash" digest): anything else, an argument that is not
// UTF-8, and any other bad argument, prints the usage and exits with status 2. Set refuses reserved
// and empty keys with the save system's own message.
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace Farebolt::Tools {

// `args` excludes the program name. Returns the exit status.
int RunDataTool(std::span<const char* const> args, std::ostream& out, std::ostream& err);
std::string DataToolUsage(std::string_view program);
// Whether the tool writes and checks a digest for this save file.
bool DataToolUsesHash(std::string_view fileName);

}  // namespace Farebolt::Tools
