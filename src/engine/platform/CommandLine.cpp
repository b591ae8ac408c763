#include "engine/platform/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"

namespace engine {
namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Applies one option's value; returns an error message, empty when the value is fine.
using Setter = std::function<std::string(std::string_view, CommandLine&)>;

struct ValueOption {
  std::string_view name;
  Setter set;
};

const ValueOption kValueOptions[] = {
    {"--frames",
     [](std::string_view v, CommandLine& c) -> std::string {
       std::int64_t n = 0;
       if (!ParseNumber(v, n) || n < 1)
         return fmt::format("--frames needs a whole number of at least 1, not \"{}\"", v);
       c.frames = n;
       return {};
     }},
    {"--seconds",
     [](std::string_view v, CommandLine& c) -> std::string {
       double s = 0.0;
       if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0.0)
         return fmt::format("--seconds needs a number above 0, not \"{}\"", v);
       c.seconds = s;
       return {};
     }},
    {"--data-dir",
     [](std::string_view v, CommandLine& c) -> std::string {
       if (v.empty()) return "--data-dir needs a folder";
       c.dataDir = std::string(v);
       return {};
     }},
    {"--seed",
     [](std::string_view v, CommandLine& c) -> std::string {
       if (!ParseNumber(v, c.seed))
         return fmt::format("--seed needs an unsigned whole number, not \"{}\"", v);
       return {};
     }},
};

const ValueOption* FindValueOption(std::string_view name) {
  for (const ValueOption& option : kValueOptions)
    if (option.name == name) return &option;
  return nullptr;
}

}  // namespace

CommandLineResult ParseCommandLine(std::span<const char* const> args) {
  CommandLineResult result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string_view> value;
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    if (!value && name == "--headless") {
      result.options.headless = true;
      continue;
    }
    if (!value && name == "--skip-splash") {
      result.options.skipSplash = true;
      continue;
    }
    if (!value && (name == "--help" || name == "-h")) {
      result.options.help = true;
      continue;
    }
    const ValueOption* option = FindValueOption(name);
    if (!option) {
      result.error = fmt::format("unknown option \"{}\"", arg);
      return result;
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        result.error = fmt::format("{} needs a value", name);
        return result;
      }
      value = args[++i];
    }
    result.error = option->set(*value, result.options);
    if (!result.Ok()) return result;
  }
  return result;
}

std::string UsageText(std::string_view program) {
  return fmt::format(
      "usage: {} [options]\n"
      "  --headless        run without a window or sound device\n"
      "  --frames N        stop after N frames\n"
      "  --seconds S       stop after S seconds (with --frames: whichever comes first)\n"
      "  --data-dir DIR    where preferences and saves live (default: $FAREBOLT_DATA_DIR,\n"
      "                    then $XDG_DATA_HOME/farebolt, then ~/.local/share/farebolt)\n"
      "  --seed N          seed of the game's randomness\n"
      "  --skip-splash     boot without the splash video\n"
      "  --help            print this text\n",
      program);
}

}  // namespace engine
