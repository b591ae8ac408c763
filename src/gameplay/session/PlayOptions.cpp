/*
 * Fills a PlayOptions from the command line through callbacks handed to the parser. A callback
 * returns an empty string once it has taken the value, or the error message, and a refused value
 * leaves its field as it was. The callbacks keep references into the caller's struct, so that
 * struct must outlive the parsing. Rules that span several options wait for CheckPlayOptions,
 * which must run after parsing because the options may come in any order.
 */
#include "gameplay/session/PlayOptions.h"

#include "engine/platform/OptionParser.h"

namespace Farebolt::Session {
namespace {

// Stores a non-empty value into `target`.
engine::OptionParser::Apply Text(std::string& target, std::string missing) {
  // `missing` moves into the closure because it must outlive this call; `target` stays a reference
  // to the option's own field.
  return [&target, missing = std::move(missing)](const std::string& value) -> std::string {
    if (value.empty()) return missing;
    target = value;
    return {};
  };
}

}  // namespace

void DeclarePlayOptions(engine::OptionParser& parser, PlayOptions& o) {
  parser.Heading("scripted play (a run stops at the end of the step in which the level completes or fails):");
  parser.Value("--level", "N",
               "start at build index N (with the \"UI\" scene when the build list has it);\n"
               "the level played is stored as the player's level (docs/play.md)",
               [&o](const std::string& value) -> std::string {
                 long long level = 0;
                 // The range is tested while the value is still a long long, so 3000000000 is
                 // refused here instead of being narrowed by the cast to int below. 0 passes on
                 // purpose, to get its own message next.
                 if (!engine::ParseWhole(value, level) || level < 0 || level > 1'000'000)
                   return "--level: '" + value + "' is not a build index (a whole number, 1 or more)";
                 if (level == 0)
                   return "--level 0 is the boot scene: run `farebolt` without --level to boot (splash, "
                          "then the stored level)";
                 o.level = static_cast<int>(level);
                 return {};
               });
  parser.Value("--scene", "NAME", "start at the scene of that name",
               Text(o.scene, "--scene needs a scene name"));
  parser.Value("--replay", "FILE", "drive the pointer from a pointer recording",
               Text(o.replay, "--replay needs a file"));
  parser.Value("--events", "FILE", "write every signal fired and an end line as JSON Lines",
               Text(o.events, "--events needs a file"));
  parser.Flag("--hash", o.hash, "print a digest of the final world and the stored values (replay checks)");
  parser.Value("--after-outcome", "N",
               "play on N steps after the first completion or failure (the end line\n"
               "still reports that first outcome)",
               [&o](const std::string& value) -> std::string {
                 long long steps = 0;
                 if (!engine::ParseWhole(value, steps) || steps < 0)
                   return "--after-outcome needs a whole number of steps, 0 or more, not \"" + value + "\"";
                 // 0 also fills the optional, so CheckPlayOptions counts `--after-outcome 0` as
                 // given.
                 o.afterOutcome = steps;
                 return {};
               });
  parser.Repeated("--set", "R.field=V",
                  "override a settings field for this run, e.g.\n"
                  "GeneralSettings.instantRestart=false (logged, never saved; repeatable)",
                  [&o](const std::string& value) -> std::string {
                    std::string error;
                    auto change = engine::SettingsOverride::Parse(value, error);
                    // Appended without looking for an earlier change to the same field, so repeats
                    // stay in the order given.
                    if (change) o.overrides.push_back(std::move(*change));
                    return error;
                  });
}

std::string CheckPlayOptions(const PlayOptions& o) {
  if (o.level && !o.scene.empty()) return "--level and --scene both name the scene to start; give one";
  // `--hash` alone is refused, while `--level 3 --hash` passes.
  if (!o.Scripted() && (!o.replay.empty() || !o.events.empty() || o.hash || o.afterOutcome))
    return "--replay, --events, --hash and --after-outcome need --level or --scene";
  return {};
}

}  // namespace Farebolt::Session
