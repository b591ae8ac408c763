#pragma once
// engine::CommandLine: the options of the farebolt executable.
//   --headless        no window, no sound device: fixed frame time, as tests and bots run
//   --frames N        stop after N frames (N >= 1); the executable bounds a headless run to 600
//                     frames (a scripted one to 7200) when neither --frames nor --seconds is given
//   --seconds S       stop after S seconds of unscaled time (S > 0); with --frames, whichever is first
//   --data-dir DIR    the data folder (see DataFolder.h for what applies without it)
//   --content-dir DIR the content folder (see ContentRoot.h for what applies without it)
//   --seed N          the seed of the world's Random (an unsigned 64-bit decimal)
//   --window WxH      the window's size in pixels (default 540x960, portrait); headless, the screen's
//                     size when given (otherwise headless keeps 1080x1920, the recordings' screen)
//   --fullscreen      fill the screen
//   --screenshot FILE write a PNG of the last frame to FILE (windowed runs)
//   --dump-ui FILE    write every active UI element as JSON at the end of the run (see UiDump.h)
//   --audio-out FILE  write what the run plays, mixed step by step, to FILE as a WAV (window or headless)
//   --skip-splash     boot without playing the splash video
//   --render-stats    print the renderer's figures per frame at the end of a windowed run
//   --help            print the usage and stop
// Each option also takes the form --name=value. ParseCommandLine never throws and never exits: an
// unknown option, a missing or bad value comes back as an error message for the caller to print
// with UsageText() (the executable exits with status 2). The options are declared once, in
// CommandLine.cpp's DeclareOptions (read with OptionParser): adding one is a field here and a line
// there, and the usage text follows.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct CommandLine {
  static constexpr std::uint64_t kDefaultSeed = 0x5eed;

  bool headless = false;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  std::string dataDir;     // empty: not given
  std::string contentDir;  // empty: not given
  std::uint64_t seed = kDefaultSeed;
  bool skipSplash = false;
  bool help = false;
  int windowWidth = 540;
  int windowHeight = 960;
  bool windowGiven = false;  // --window was on the command line
  bool fullscreen = false;
  std::string screenshot;  // empty: none
  std::string dumpUi;      // empty: none
  std::string audioOut;    // empty: none
  bool renderStats = false;
  int stepsPerFrame = 0;  // 0: the window keeps to real time
};

struct CommandLineResult {
  CommandLine options;
  std::string error;  // empty when the command line was fine

  bool Ok() const { return error.empty(); }
};

class OptionParser;

// Declares every option above on `parser`, stored into `options`: a program that takes more options
// (the game's scripted play) declares its own on the same parser, so one grammar reads the line.
void DeclareCommandLine(OptionParser& parser, CommandLine& options);

// `args` excludes the program name.
CommandLineResult ParseCommandLine(std::span<const char* const> args);
std::string UsageText(std::string_view program);

}  // namespace engine
