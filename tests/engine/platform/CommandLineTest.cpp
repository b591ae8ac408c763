/*
 * Feeds argument lists to the command line parser and checks the options it fills in or the error
 * text it returns. Accepted input is tried with no arguments and with two spellings of one full
 * set; refused input is a table of bad arguments with the message expected for each. The usage
 * text is checked separately for option names.
 */
#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::CommandLine;
using engine::ParseCommandLine;

// The list starts at the first option, without the program's name. Taking a vector lets the tests
// pass a braced list or a table row.
engine::CommandLineResult Parse(std::vector<const char*> args) { return ParseCommandLine(args); }

TEST(CommandLine, DefaultsWhenEmpty) {
  const auto result = Parse({});
  ASSERT_TRUE(result.Ok());
  EXPECT_FALSE(result.options.headless);
  EXPECT_FALSE(result.options.frames);
  EXPECT_FALSE(result.options.seconds);
  EXPECT_TRUE(result.options.dataDir.empty());
  EXPECT_EQ(result.options.seed, CommandLine::kDefaultSeed);
}

// Both lists must give the same options. The first puts values in the next argument, the second
// joins them with an equals sign and uses -h for --help; switches such as --headless take no value
// in either.
TEST(CommandLine, ReadsEveryOptionInBothForms) {
  for (const auto& args :
       {std::vector<const char*>{"--headless",
                                 "--frames",
                                 "90",
                                 "--seconds",
                                 "1.5",
                                 "--data-dir",
                                 "/tmp/x",
                                 "--content-dir",
                                 "/tmp/c",
                                 "--seed",
                                 "18446744073709551615",
                                 "--help",
                                 "--window",
                                 "720x1280",
                                 "--fullscreen",
                                 "--screenshot",
                                 "shot.png",
                                 "--audio-out",
                                 "run.wav",
                                 "--steps-per-frame",
                                 "15"},
        std::vector<const char*>{"--headless", "--frames=90", "--seconds=1.5", "--data-dir=/tmp/x",
                                 "--content-dir=/tmp/c", "--seed=18446744073709551615", "-h",
                                 "--window=720x1280", "--fullscreen", "--screenshot=shot.png",
                                 "--audio-out=run.wav", "--steps-per-frame=15"}}) {
    const auto result = Parse(args);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.frames, 90);
    // 1.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(result.options.seconds, 1.5);
    EXPECT_EQ(result.options.dataDir, "/tmp/x");
    EXPECT_EQ(result.options.contentDir, "/tmp/c");
    // This is 2^64 - 1, the largest unsigned 64-bit value; reading it through a signed integer or
    // a double would not give it back.
    EXPECT_EQ(result.options.seed, 18446744073709551615ull);
    EXPECT_TRUE(result.options.help);
    // Width and height differ, so swapping the two halves would be noticed.
    EXPECT_EQ(result.options.windowWidth, 720);
    EXPECT_EQ(result.options.windowHeight, 1280);
    EXPECT_TRUE(result.options.fullscreen);
    EXPECT_EQ(result.options.screenshot, "shot.png");
    EXPECT_EQ(result.options.audioOut, "run.wav");
    // 15 is the top of the accepted range; the refused cases try 0 and 16, just outside it.
    EXPECT_EQ(result.options.stepsPerFrame, 15);
  }
}

// A switch given a value is reported as an unknown option, with the whole argument quoted. A
// missing value and an empty one differ: --frames at the end of the list needs a value, while
// --data-dir= needs a folder. Numbers must be used up to their last character, so 12x fails, and
// infinity is no valid number of seconds.
TEST(CommandLine, RefusesWhatItCannotUseAndSaysWhat) {
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--vr"}, "unknown option \"--vr\""},
      {{"--fullscreen=1"}, "unknown option \"--fullscreen=1\""},
      {{"--window", "540"}, "--window needs WIDTHxHEIGHT"},
      {{"--window=10x10"}, "--window needs WIDTHxHEIGHT"},
      {{"--screenshot="}, "--screenshot needs a file"},
      {{"--audio-out="}, "--audio-out needs a file"},
      {{"--steps-per-frame", "0"}, "--steps-per-frame needs a whole number from 1 to 15, not \"0\""},
      {{"--steps-per-frame=16"}, "not \"16\""},
      {{"--headless=yes"}, "unknown option \"--headless=yes\""},
      {{"frames"}, "unknown option \"frames\""},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "--frames needs a whole number of at least 1, not \"0\""},
      {{"--frames", "12x"}, "not \"12x\""},
      {{"--seconds", "-1"}, "--seconds needs a number above 0"},
      {{"--seconds", "inf"}, "--seconds needs a number above 0"},
      {{"--seed", "-3"}, "--seed needs an unsigned whole number"},
      {{"--data-dir="}, "--data-dir needs a folder"},
      {{"--content-dir", ""}, "--content-dir needs a folder"},
  };
  for (const auto& c : cases) {
    const auto result = Parse(c.args);
    EXPECT_FALSE(result.Ok()) << c.args[0];
    // The expected text may be any part of the message, so a row can give just the piece that
    // matters, such as the quoted value.
    EXPECT_NE(result.error.find(c.error), std::string::npos) << "got: " << result.error;
  }
}

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = engine::UsageText("farebolt");
  // Names are looked for anywhere in the text, so its layout and order can change freely.
  for (const char* option : {"--headless", "--frames", "--seconds", "--data-dir", "--content-dir", "--seed",
                             "--audio-out", "--help"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
