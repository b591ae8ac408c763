// farebolt-lint: checks every scene, template, settings asset, clip and the build list of a content
// folder (the game's own by default) and prints one line per problem:
//   FILE: FIELD PATH: what is wrong
// Exit status: 0 clean; 1 problems found; 2 bad arguments.
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "demo/DemoTypes.h"
#include "engine/assets/ContentRoot.h"
#include "engine/core/Log.h"
#include "tools/lint/ContentLinter.h"

namespace {

constexpr const char* kUsage =
    "usage: farebolt-lint [CONTENT_DIR]\n"
    "  checks every content file (default: the game's content folder); one line per problem,\n"
    "  exit status 1 when there is any\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "farebolt-lint: expected at most one content folder\n%s", kUsage);
    return 2;
  }
  const std::string_view arg = argc == 2 ? argv[1] : "";
  if (arg == "--help" || arg == "-h") {
    std::printf("%s", kUsage);
    return 0;
  }
  const std::filesystem::path folder =
      arg.empty() ? engine::ContentRoot::DefaultFolder() : std::filesystem::path(arg);
  if (!std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "farebolt-lint: '%s' is not a folder\n%s", folder.string().c_str(), kUsage);
    return 2;
  }
  engine::Log::SetConsoleEnabled(false);  // every error line is reported below, once
  const auto problems = Farebolt::Tools::ContentLinter(folder, &demo::RegisterDemoTypes).Run();
  for (const auto& problem : problems) std::printf("%s\n", problem.Line().c_str());
  std::fprintf(stderr, "farebolt-lint: %zu problem(s) in %s\n", problems.size(), folder.string().c_str());
  return problems.empty() ? 0 : 1;
}
