#pragma once
// engine::OptionParser: the options of a command-line program, read with CLI11, with this project's
// messages. A program declares each option in one line (a flag, or an option taking a value that a
// function checks and stores) and gets back one error message or none, and a usage block listing
// every option with its help text.
//   - An option's value comes as `--name value` or `--name=value`; the last of a repeated option wins,
//     except for those declared Repeated, which take every value.
//   - A flag given a value (`--headless=yes`) and a name nobody declared are "unknown option".
//   - An option without its value: "--name needs a value".
//   - Words that are not options are kept in order (Words()) when the program takes them; otherwise
//     they are "unknown option" too. With words allowed, an argument that starts with "--" and names
//     no option is still refused, so "-1" stays a word (a value for a command).
// Parse never throws: every CLI11 error becomes the message.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class OptionParser {
 public:
  // Reads an option's text into the program's settings; returns an error message, empty when fine.
  using Apply = std::function<std::string(const std::string& value)>;

  OptionParser();
  ~OptionParser();
  OptionParser(const OptionParser&) = delete;
  OptionParser& operator=(const OptionParser&) = delete;

  // `names`: comma-separated, e.g. "-h,--help". `help` may hold '\n' for further lines.
  OptionParser& Flag(const std::string& names, bool& target, const std::string& help);
  OptionParser& Value(const std::string& names, const std::string& valueName, const std::string& help,
                      Apply apply);
  // An option that may be given more than once; `apply` sees every value, in the order given.
  OptionParser& Repeated(const std::string& names, const std::string& valueName, const std::string& help,
                         Apply apply);
  // A heading line in the usage before the options declared after it ("scripted play:").
  OptionParser& Heading(const std::string& text);
  // Keeps the words that are not options instead of refusing them.
  OptionParser& AllowWords();

  // `args` excludes the program name. Returns the error message, empty when every argument was used.
  std::string Parse(std::span<const char* const> args);
  const std::vector<std::string>& Words() const { return words_; }

  // One line an option ("  --frames N        stop after N frames"), help lines aligned.
  std::string OptionsText() const;

 private:
  struct Declared {
    std::string names;      // empty for a heading, whose text is `help`
    std::string valueName;  // empty for a flag
    std::string help;
  };

  struct Cli;
  std::unique_ptr<Cli> cli_;
  std::vector<Declared> declared_;
  std::vector<std::string> flagNames_;   // long and short names of the flags
  std::vector<std::string> valueNames_;  // long and short names of the options taking values
  std::vector<std::string> words_;
  std::string applyError_;  // the first error an Apply reported
  bool allowWords_ = false;
};

// Whole decimal text only: false on anything else (spaces, trailing letters, out of range).
bool ParseWhole(std::string_view text, long long& out);
bool ParseUnsigned(std::string_view text, unsigned long long& out);
bool ParseReal(std::string_view text, double& out);  // finite only

}  // namespace engine
