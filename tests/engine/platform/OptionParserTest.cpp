/*
 * Feeds argument lists to a parser and checks the values stored, the words left over, the error
 * text and the help layout. Parse returns an empty string on success and otherwise the message to
 * show. Values reach their owner through setters that can refuse them, and a setter's message
 * comes back from Parse unchanged.
 */
#include "engine/platform/OptionParser.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Tool {
  bool verbose = false;
  std::string dir;
  engine::OptionParser parser;

  // The parser writes to verbose and the setter captures this, so a Tool must stay where it was
  // built: a copy's parser would still fill the first one.
  Tool() {
    parser.Flag("-v,--verbose", verbose, "say more");
    parser.Value("--dir", "DIR", "a folder\nsecond line", [this](const std::string& v) -> std::string {
      if (v.empty()) return "--dir needs a folder";
      dir = v;
      return {};
    });
    parser.AllowWords();
  }
  std::string Parse(std::vector<const char*> args) { return parser.Parse(args); }
};

TEST(OptionParser, KeepsWordsInOrderAmongOptions) {
  Tool tool;
  // A word may start with a dash: "-1" is no known option here and is kept. "--dir=b=c" is split
  // at its first equals sign only.
  ASSERT_EQ(tool.Parse({"set", "--dir", "a", "coins", "-1", "-v", "--dir=b=c"}), "");
  EXPECT_EQ(tool.parser.Words(), (std::vector<std::string>{"set", "coins", "-1"}));
  EXPECT_TRUE(tool.verbose);
  EXPECT_EQ(tool.dir, "b=c");  // the last of a repeated option wins
}

// A flag takes no value, so "--verbose=yes" is unknown as a whole. "--dir" at the end has nothing
// to take and fails in the parser, while "--dir=" passes an empty value on and fails in the
// setter.
TEST(OptionParser, RefusesWithTheProgramsMessages) {
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--verbose=yes"}, "unknown option \"--verbose=yes\""},
      {{"show", "--dirr", "x"}, "unknown option \"--dirr\""},
      {{"show", "--dir"}, "--dir needs a value"},
      {{"--dir=", "show"}, "--dir needs a folder"},
  };
  for (const auto& c : cases) {
    Tool tool;
    EXPECT_EQ(tool.Parse(c.args), c.error) << c.args[0];
  }
}

// Help starts after 20 characters, and further lines of a help text are indented to the same
// column. Only the long name of a flag is listed.
TEST(OptionParser, UsageAlignsEveryOptionsHelp) {
  Tool tool;
  EXPECT_EQ(tool.parser.OptionsText(),
            "  --verbose         say more\n"
            "  --dir DIR         a folder\n"
            "                    second line\n");
}

TEST(OptionParser, ARepeatedOptionTakesEveryValueInOrderUnderItsHeading) {
  std::vector<std::string> tags;
  engine::OptionParser parser;
  parser.Heading("tags:");
  parser.Repeated("--tag", "T", "add a tag", [&tags](const std::string& v) -> std::string {
    if (v == "bad") return "--tag: bad";
    tags.push_back(v);
    return {};
  });
  EXPECT_EQ(parser.Parse(std::vector<const char*>{"--tag", "a", "--tag=b", "--tag", "c"}), "");
  EXPECT_EQ(tags, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(parser.OptionsText(), "tags:\n  --tag T           add a tag\n");
  // Parsing again with the same parser is allowed; the tags were compared before this.
  EXPECT_EQ(parser.Parse(std::vector<const char*>{"--tag"}), "--tag needs a value");
  EXPECT_EQ(parser.Parse(std::vector<const char*>{"--tag", "bad"}), "--tag: bad");
}

}  // namespace
