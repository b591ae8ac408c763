/*
 * Each option is declared twice over: to CLI11, which reads it, and in `declared_`, from which
 * OptionsText prints the usage in declaration order. Parse rewrites the arguments with the help of
 * `flagNames_` and `valueNames_`, then lets CLI11 run the callbacks, which call the program's
 * Apply functions and leave the first failure in `applyError_`. What CLI11 could not place is
 * sorted last, into words or an unknown option. Declarations therefore come before Parse.
 */
#include "engine/platform/OptionParser.h"
#include "engine/core/FromChars.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

// Empty pieces are skipped and spaces kept: "-h,,--help" gives "-h" and "--help".
std::vector<std::string> SplitNames(const std::string& names) {
  std::vector<std::string> out;
  std::stringstream in(names);
  for (std::string name; std::getline(in, name, ',');)
    if (!name.empty()) out.push_back(name);
  return out;
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

template <class T>
bool ParseFull(std::string_view text, T& out) {
  // Reading may end before the text does: "12x" stops at the x, so `end` must also have reached
  // the end of the text.
  const auto [end, error] = engine::FromChars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

struct OptionParser::Cli {
  CLI::App app;
};

OptionParser::OptionParser() : cli_(std::make_unique<Cli>()) {
  cli_->app.set_help_flag();  // programs declare their own -h/--help
  cli_->app.allow_extras();   // leftovers are sorted into words and unknown options below
}

// Defined here because destroying the unique_ptr needs the complete Cli, which the header only
// declares.
OptionParser::~OptionParser() = default;

OptionParser& OptionParser::Flag(const std::string& names, bool& target, const std::string& help) {
  // CLI11 writes through `target` during Parse, so the bool must still exist then.
  cli_->app.add_flag(names, target)->disable_flag_override();
  for (auto& name : SplitNames(names)) flagNames_.push_back(name);
  declared_.push_back({names, "", help});
  return *this;
}

OptionParser& OptionParser::Value(const std::string& names, const std::string& valueName,
                                  const std::string& help, Apply apply) {
  cli_->app
      .add_option_function<std::string>(names,
                                        [this, apply = std::move(apply)](const std::string& value) {
                                          // The callback returns nothing to CLI11, so the error
                                          // waits in `applyError_` until Parse looks. With
                                          // TakeLast, "--frames 3 --frames 5" calls `apply` with
                                          // "5" alone.
                                          std::string error = apply(value);
                                          if (applyError_.empty()) applyError_ = std::move(error);
                                        })
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  for (auto& name : SplitNames(names)) valueNames_.push_back(name);
  declared_.push_back({names, valueName, help});
  return *this;
}

OptionParser& OptionParser::Repeated(const std::string& names, const std::string& valueName,
                                     const std::string& help, Apply apply) {
  cli_->app
      .add_option_function<std::vector<std::string>>(
          names,
          [this, apply = std::move(apply)](const std::vector<std::string>& values) {
            // A failing value does not stop the loop: later ones are still applied, and the first
            // error is kept.
            for (const std::string& value : values) {
              std::string error = apply(value);
              if (applyError_.empty()) applyError_ = std::move(error);
            }
          })
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->expected(1);  // one value each time it is given
  for (auto& name : SplitNames(names)) valueNames_.push_back(name);
  declared_.push_back({names, valueName, help});
  return *this;
}

OptionParser& OptionParser::Heading(const std::string& text) {
  declared_.push_back({"", "", text});
  return *this;
}

OptionParser& OptionParser::AllowWords() {
  allowWords_ = true;
  return *this;
}

std::string OptionParser::Parse(std::span<const char* const> args) {
  // CLI11 reads "--name=" as "--name" and then takes the next argument; here it is an empty value.
  std::vector<std::string> prepared;
  for (std::string_view arg : args) {
    const auto eq = arg.find('=');
    if (arg.starts_with("--") && eq != std::string_view::npos) {
      const std::string name(arg.substr(0, eq));
      if (Contains(flagNames_, name)) return "unknown option \"" + std::string(arg) + "\"";
      // "--title=" becomes two arguments, "--title" and an empty one, while "--title=x" goes on
      // whole.
      if (Contains(valueNames_, name) && eq + 1 == arg.size()) {
        prepared.push_back(name);
        prepared.emplace_back();
        continue;
      }
    }
    prepared.emplace_back(arg);
  }
  std::reverse(prepared.begin(), prepared.end());  // CLI11 takes the arguments back to front

  words_.clear();
  // The callbacks keep the first error, so one left from an earlier Parse would be reported again.
  applyError_.clear();
  try {
    cli_->app.parse(prepared);
  } catch (const CLI::ArgumentMismatch& e) {
    std::string what = e.what();
    // CLI11's message begins with the option's name and a colon; matching the colon too keeps
    // "--frame" from claiming an error about "--frames".
    for (const auto& name : valueNames_)
      if (what.starts_with(name + ":")) return name + " needs a value";
    return what;
  } catch (const CLI::ParseError& e) {
    return e.what();
  }
  if (!applyError_.empty()) return applyError_;
  // Words met before an unknown option are already in `words_` when the error returns.
  for (const std::string& rest : cli_->app.remaining()) {
    const bool option = allowWords_ ? rest.starts_with("--") : true;
    if (option) return "unknown option \"" + rest + "\"";
    words_.push_back(rest);
  }
  return {};
}

std::string OptionParser::OptionsText() const {
  constexpr std::size_t kHelpColumn = 20;
  std::string text;
  for (const Declared& option : declared_) {
    if (option.names.empty()) {
      text += option.help + "\n";
      continue;
    }
    std::string head = "  " + SplitNames(option.names).back();
    if (!option.valueName.empty()) head += " " + option.valueName;
    // The help starts at column 20, or one space after a longer head: "  --frames N" has 12
    // characters and gets 8 spaces.
    head.resize(std::max(head.size() + 1, kHelpColumn), ' ');
    std::stringstream help(option.help);
    std::string line;
    std::getline(help, line);
    text += head + line + "\n";
    while (std::getline(help, line)) text += std::string(kHelpColumn, ' ') + line + "\n";
  }
  return text;
}

bool ParseWhole(std::string_view text, long long& out) { return ParseFull(text, out); }
bool ParseUnsigned(std::string_view text, unsigned long long& out) { return ParseFull(text, out); }
// The finite check runs after ParseFull has written `out`, so `out` means nothing when the result
// is false.
bool ParseReal(std::string_view text, double& out) { return ParseFull(text, out) && std::isfinite(out); }

}  // namespace engine
