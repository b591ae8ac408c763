// farebolt-lint: checks every scene, template, settings asset, clip and the build list of a content
// folder (the game's own by default) and prints one line per problem:
//   FILE: FIELD PATH: what is wrong
// The folder: the word CONTENT_DIR, else --content-dir DIR, else the game's (as the game finds it:
// $FAREBOLT_CONTENT_DIR, then beside the executable).
// Exit status: 0 clean; 1 problems found; 2 bad arguments.
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "demo/DemoTypes.h"
#include "engine/assets/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/platform/OptionParser.h"
#include "tools/lint/ContentLinter.h"

int main(int argc, char** argv) {
  std::string contentDir;
  bool help = false;
  engine::OptionParser parser;
  parser.Value("--content-dir", "DIR", "the content folder to check (the same as CONTENT_DIR)",
               [&contentDir](const std::string& v) -> std::string {
                 if (v.empty()) return "--content-dir needs a folder";
                 contentDir = v;
                 return {};
               });
  parser.Flag("-h,--help", help, "print this text");
  parser.AllowWords();
  const std::string usage =
      "usage: farebolt-lint [CONTENT_DIR | --content-dir DIR]\n"
      "  checks every content file (default: the game's content folder); one line per problem,\n"
      "  exit status 1 when there is any\n" +
      parser.OptionsText();
  std::string error =
      parser.Parse(std::span<const char* const>(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0));
  if (error.empty() && parser.Words().size() > 1) error = "expected at most one content folder";
  if (error.empty() && parser.Words().size() == 1 && !contentDir.empty())
    error = "give the content folder once: CONTENT_DIR or --content-dir";
  if (!error.empty()) {
    std::fprintf(stderr, "farebolt-lint: %s\n%s", error.c_str(), usage.c_str());
    return 2;
  }
  if (help) {
    std::printf("%s", usage.c_str());
    return 0;
  }
  if (parser.Words().size() == 1) contentDir = parser.Words().front();
  const auto folder = engine::ContentRoot::LocateForProcess(contentDir, error);
  if (!folder) {
    std::fprintf(stderr, "farebolt-lint: %s\n%s", error.c_str(), usage.c_str());
    return 2;
  }
  engine::Log::SetConsoleEnabled(false);  // every error line is reported below, once
  const auto problems = Farebolt::Tools::ContentLinter(*folder, &demo::RegisterDemoTypes).Run();
  for (const auto& problem : problems) std::printf("%s\n", problem.Line().c_str());
  std::fprintf(stderr, "farebolt-lint: %zu problem(s) in %s\n", problems.size(), folder->string().c_str());
  return problems.empty() ? 0 : 1;
}
