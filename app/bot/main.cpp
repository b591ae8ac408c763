// farebolt-bot: plays the game's levels headless with the real game code and only the pointer.
//   farebolt-bot --level N [--record FILE]   one level: outcome, game time, score, multiplier, waits
//   farebolt-bot --all                       every level (station levels and bonus runs), one row
//                                            each: the fastest safe run, the careful one, the
//                                            hesitant one and the naive one that holds all the way
//   farebolt-bot --all --json                the same as one JSON object a line per level and policy:
//     {"level":N,"scene":"Level3","kind":"station","policy":"fastest","outcome":"Complete","time":S,
//      "score":N,"multiplier":M} (outcome "Complete" or "Fail"; a run out of time is a fail)
//   farebolt-bot --level N --json            that level's run as one such line
//   --json --details                         each line also with "waits":N and "reached":S (when the
//                                            commuter reached the platform, or -1)
//   farebolt-bot --soak N                    N levels in a row (cycling), resident memory every 50
// --policy NAME plays one policy (fastest, careful, hesitant, naive; --naive is --policy naive),
// --policies A,B,... the ones --all plays; --seed N seeds the world; --max-seconds S ends a level
// that is not over after S seconds of game time (a timeout); --data-dir DIR plays in that data folder
// instead of a scratch one; --content-dir DIR reads that content folder.
// Exit status: 0 when every level played by the careful bot (with --all, the first policy listed
// other than naive) was completed (naive: always 0 once it ran); 1 otherwise, or when the recording
// cannot be written (its folder missing); 2 bad arguments.
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/platform/OptionParser.h"
#include "tools/bot/LevelBot.h"

namespace {

using Farebolt::Tools::BotOptions;
using Farebolt::Tools::BotPolicy;
using Farebolt::Tools::BotRun;

struct Args {
  std::optional<int> level;
  bool all = false;
  bool naive = false;
  bool json = false;
  bool details = false;
  std::vector<BotPolicy> policies{BotPolicy::Fastest, BotPolicy::Careful, BotPolicy::Hesitant,
                                  BotPolicy::HoldAlways};
  int soak = 0;
  std::string record;
  BotOptions bot;
  bool help = false;
};

// Returns an empty string on success, otherwise the message to show. out is written only on
// success, so a rejected value leaves it as it was. stoi throws on text without a leading number
// and on one too big for int; both end in the same message.
std::string WholeNumber(const std::string& v, int low, int& out, const char* name) {
  try {
    std::size_t used = 0;
    const int n = std::stoi(v, &used);
    // stoi stops at the first character it can't use: for "3x" it gives 3 with used at 1 of 2, and
    // the size test rejects it.
    if (used == v.size() && n >= low) {
      out = n;
      return {};
    }
  } catch (const std::exception&) {
  }
  return std::string(name) + " needs a whole number of at least " + std::to_string(low) + ", not \"" + v +
         "\"";
}

std::optional<BotPolicy> ParsePolicy(const std::string& name) {
  for (BotPolicy p : {BotPolicy::Fastest, BotPolicy::Careful, BotPolicy::Hesitant, BotPolicy::HoldAlways})
    if (name == Farebolt::Tools::PolicyName(p)) return p;
  return std::nullopt;
}

void Declare(engine::OptionParser& p, Args& a) {
  p.Value("--level", "N", "play the level at build index N", [&a](const std::string& v) {
    int n = 0;
    std::string error = WholeNumber(v, 1, n, "--level");
    if (error.empty()) a.level = n;
    return error;
  });
  p.Flag("--all", a.all, "play every level with every policy, side by side");
  p.Flag("--json", a.json, "print JSON lines: one a level and policy");
  p.Flag("--details", a.details, "with --json: add the waits and when the platform was reached");
  p.Flag("--naive", a.naive, "hold the pointer from start to end instead of playing carefully");
  p.Value("--policy", "NAME", "play with one policy: fastest, careful, hesitant or naive",
          [&a](const std::string& v) {
            const auto policy = ParsePolicy(v);
            if (!policy) return "--policy needs fastest, careful, hesitant or naive, not \"" + v + "\"";
            a.bot.policy = *policy;
            a.policies = {*policy};
            return std::string();
          });
  p.Value("--policies", "LIST", "with --all: the policies to play, comma-separated",
          [&a](const std::string& v) {
            std::vector<BotPolicy> list;
            std::size_t from = 0;
            while (from <= v.size()) {
              const std::size_t comma = std::min(v.find(',', from), v.size());
              const std::string name = v.substr(from, comma - from);
              const auto policy = ParsePolicy(name);
              if (!policy) return "--policies: unknown policy \"" + name + "\"";
              list.push_back(*policy);
              from = comma + 1;
            }
            a.policies = list;
            return std::string();
          });
  p.Value("--soak", "N", "play N levels in a row, printing resident memory every 50",
          [&a](const std::string& v) { return WholeNumber(v, 1, a.soak, "--soak"); });
  p.Value("--record", "FILE", "keep the run's pointer as a recording for farebolt --replay",
          [&a](const std::string& v) {
            a.record = v;
            return v.empty() ? std::string("--record needs a file") : std::string();
          });
  p.Value("--seed", "N", "seed of the world's randomness", [&a](const std::string& v) {
    int n = 0;
    std::string error = WholeNumber(v, 0, n, "--seed");
    if (error.empty()) a.bot.seed = static_cast<std::uint64_t>(n);
    return error;
  });
  p.Value("--max-seconds", "S", "end a level not over after S seconds of game time",
          [&a](const std::string& v) {
            int n = 0;
            std::string error = WholeNumber(v, 1, n, "--max-seconds");
            if (error.empty()) a.bot.maxSeconds = n;
            return error;
          });
  p.Flag("--trace", a.bot.trace, "print every change of mind with the hazards in view");
  p.Value("--data-dir", "DIR", "play in this data folder (made if missing) instead of a scratch one",
          [&a](const std::string& v) {
            a.bot.dataDir = v;
            return v.empty() ? std::string("--data-dir needs a folder") : std::string();
          });
  p.Value("--content-dir", "DIR",
          "the game's content (default: $FAREBOLT_CONTENT_DIR, then beside the\nexecutable)",
          [&a](const std::string& v) {
            a.bot.content = v;
            return v.empty() ? std::string("--content-dir needs a folder") : std::string();
          });
  p.Flag("-h,--help", a.help, "print this text");
}

void PrintRun(int level, const BotRun& r) {
  std::printf(
      "level %d (%s, %s): %s, %.2f s game time, score %d, multiplier x%g, %d waits (%.3f s wall, %.0fx)\n",
      level, r.scene.c_str(), r.kind.c_str(), r.outcome.c_str(), r.gameTime, r.score,
      static_cast<double>(r.multiplier), r.waits, r.wallTime, r.wallTime > 0 ? r.gameTime / r.wallTime : 0.0);
}

// Resident memory as Linux's /proc reports it, or 0 when the entry can't be found; Soak then
// prints a growth of 0%.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    // Drops the rest of the line, so the next word read is a key again.
    status.ignore(256, '\n');
  }
  return 0;
}

void PrintJson(int level, BotPolicy policy, const BotRun& r, bool details) {
  std::printf(
      "{\"level\":%d,\"scene\":\"%s\",\"kind\":\"%s\",\"policy\":\"%s\",\"outcome\":\"%s\","
      "\"time\":%.2f,\"score\":%d,\"multiplier\":%g",
      level, r.scene.c_str(), r.kind.c_str(), Farebolt::Tools::PolicyName(policy),
      r.outcome == "Complete" ? "Complete" : "Fail", r.gameTime, r.score, static_cast<double>(r.multiplier));
  if (details) std::printf(",\"waits\":%d,\"reached\":%.2f", r.waits, r.reachedAt);
  std::printf("}\n");
  std::fflush(stdout);
}

// The policy whose every run must complete: careful when played, else the first but naive.
std::optional<BotPolicy> Judged(const std::vector<BotPolicy>& policies) {
  for (BotPolicy p : policies)
    if (p == BotPolicy::Careful) return p;
  for (BotPolicy p : policies)
    if (p != BotPolicy::HoldAlways) return p;
  return std::nullopt;
}

int PlayAll(const Args& a, int levels) {
  const std::optional<BotPolicy> judged = Judged(a.policies);
  if (!a.json) {
    std::printf("%-5s %-9s %-7s", "level", "scene", "kind");
    for (BotPolicy p : a.policies)
      std::printf(" | %-8s %7s %4s %5s", Farebolt::Tools::PolicyName(p), "time", "x", "waits");
    std::printf("\n");
  }
  int failed = 0;
  double wall = 0.0;
  for (int level = 1; level <= levels; ++level) {
    std::string row;
    std::string scene, kind;
    for (BotPolicy policy : a.policies) {
      BotOptions options = a.bot;
      options.policy = policy;
      const BotRun r = Farebolt::Tools::PlayLevel(level, options);
      wall += r.wallTime;
      if (judged && policy == *judged && r.outcome != "Complete") ++failed;
      scene = r.scene, kind = r.kind;
      if (a.json) {
        PrintJson(level, policy, r, a.details);
        continue;
      }
      char cell[96];
      std::snprintf(cell, sizeof cell, " | %-8s %7.2f %4g %5d", r.outcome.c_str(), r.gameTime,
                    static_cast<double>(r.multiplier), r.waits);
      row += cell;
    }
    if (!a.json) {
      std::printf("%-5d %-9s %-7s%s\n", level, scene.c_str(), kind.c_str(), row.c_str());
      std::fflush(stdout);
    }
  }
  if (!a.json)
    std::printf("farebolt-bot: %d of %d levels completed (%s), %.2f s wall time in all\n", levels - failed,
                levels, judged ? Farebolt::Tools::PolicyName(*judged) : "none judged", wall);
  return failed == 0 ? 0 : 1;
}

int Soak(const Args& a, int levels) {
  const long start = ResidentKb();
  int failed = 0;
  for (int played = 1; played <= a.soak; ++played) {
    // Cycles through 1 to levels, which must not be 0: with 3 levels, the fourth game gives 3 % 3
    // + 1 = 1.
    const int level = (played - 1) % levels + 1;
    const BotRun r = Farebolt::Tools::PlayLevel(level, a.bot);
    if (r.outcome != "Complete") ++failed;
    // The last game reports too, so --soak 120 prints after 50, 100 and 120.
    if (played % 50 == 0 || played == a.soak)
      std::printf(
          "soak: %d levels played, %d not completed, resident %ld kB (%+.1f%% since the first level)\n",
          played, failed, ResidentKb(), start > 0 ? 100.0 * (ResidentKb() - start) / start : 0.0);
    std::fflush(stdout);
  }
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  engine::OptionParser parser;
  Declare(parser, a);
  const std::string usage =
      "usage: farebolt-bot --level N | --all | --soak N [options]\n" + parser.OptionsText();
  const std::string error = parser.Parse(std::span<const char* const>(argv + 1, argc > 0 ? argc - 1 : 0));
  const int modes = (a.level ? 1 : 0) + (a.all ? 1 : 0) + (a.soak ? 1 : 0);
  if (!error.empty() || (!a.help && modes != 1)) {
    std::fprintf(stderr, "farebolt-bot: %s\n%s",
                 error.empty() ? "give one of --level, --all or --soak" : error.c_str(), usage.c_str());
    return 2;
  }
  if (a.help) {
    std::printf("%s", usage.c_str());
    return 0;
  }
  std::string contentError;
  if (const auto content = engine::ContentRoot::LocateForProcess(a.bot.content.string(), contentError)) {
    a.bot.content = *content;
  } else {
    std::fprintf(stderr, "farebolt-bot: %s\n", contentError.c_str());
    return 2;
  }
  // A recording that cannot be kept is known before the level is played.
  if (!a.record.empty()) {
    const std::filesystem::path folder = std::filesystem::absolute(a.record).parent_path();
    std::error_code missing;
    if (!std::filesystem::is_directory(folder, missing)) {
      std::fprintf(stderr, "farebolt-bot: --record %s: the folder %s does not exist\n", a.record.c_str(),
                   folder.string().c_str());
      return 1;
    }
  }
  engine::Log::SetConsoleEnabled(false);
  if (a.naive) {
    a.bot.policy = BotPolicy::HoldAlways;
    a.policies = {BotPolicy::HoldAlways};
  }
  const int levels = Farebolt::Tools::LevelCount(a.bot.content);
  if (a.level && *a.level > levels) {
    std::fprintf(stderr, "farebolt-bot: the game has %d levels, not %d\n", levels, *a.level);
    return 2;
  }
  if (a.all) return PlayAll(a, levels);
  if (a.soak) return Soak(a, levels);
  a.bot.recording = a.record;
  const BotRun r = Farebolt::Tools::PlayLevel(*a.level, a.bot);
  if (a.json)
    PrintJson(*a.level, a.bot.policy, r, a.details);
  else
    PrintRun(*a.level, r);
  if (!a.record.empty() && !r.recorded) {
    std::fprintf(stderr, "farebolt-bot: the recording %s could not be written\n", a.record.c_str());
    return 1;
  }
  return r.outcome == "Complete" || a.bot.policy == BotPolicy::HoldAlways ? 0 : 1;
}
