/*
 * Turns the argument list into a CommandLine by declaring each option with its help text and,
 * where it takes a value, a handler that checks the value and stores it. Parsing and the usage
 * text run the same declaration, so what is accepted and what is printed stay in step. A handler
 * answers with a string: empty means the value was stored, other text is the error message.
 * Handlers write through a reference to the CommandLine they were declared on, so that object must
 * outlive the parser's use of them.
 */
#include "engine/platform/CommandLine.h"

#include <fmt/format.h>

#include "engine/platform/DesktopLoop.h"
#include "engine/platform/OptionParser.h"

namespace engine {

// Every option of the executable, one line each: its name, value, help text and how it is stored.
void DeclareCommandLine(OptionParser& parser, CommandLine& c) {
  parser.Flag("--headless", c.headless, "run without a window or sound device");
  parser.Value(
      "--frames", "N",
      "stop after N fixed steps of 1/60 s, in a window too (headless default: 600; scripted play: 7200)",
      [&c](const std::string& v) -> std::string {
        long long n = 0;
        // The number goes into a local first, so c.frames changes only once the value has passed.
        // 0 is refused; a run without a step limit is had by leaving the option out, which keeps
        // the optional empty.
        if (!ParseWhole(v, n) || n < 1)
          return fmt::format("--frames needs a whole number of at least 1, not \"{}\"", v);
        c.frames = n;
        return {};
      });
  parser.Value("--seconds", "S", "stop after S seconds (with --frames: whichever comes first)",
               [&c](const std::string& v) -> std::string {
                 double s = 0.0;
                 if (!ParseReal(v, s) || s <= 0.0)
                   return fmt::format("--seconds needs a number above 0, not \"{}\"", v);
                 c.seconds = s;
                 return {};
               });
  parser.Value("--data-dir", "DIR",
               "where preferences and saves live (default: $FAREBOLT_DATA_DIR,\n"
               "then $XDG_DATA_HOME/farebolt, then ~/.local/share/farebolt)",
               [&c](const std::string& v) -> std::string {
                 // An empty dataDir means "not given" in CommandLine, so storing an empty value
                 // would quietly bring back the default folder instead of reporting the mistake.
                 if (v.empty()) return "--data-dir needs a folder";
                 c.dataDir = v;
                 return {};
               });
  parser.Value("--content-dir", "DIR",
               "the game's content (default: $FAREBOLT_CONTENT_DIR, then\n../share/farebolt/content beside "
               "the executable)",
               [&c](const std::string& v) -> std::string {
                 if (v.empty()) return "--content-dir needs a folder";
                 c.contentDir = v;
                 return {};
               });
  parser.Value("--seed", "N", "seed of the game's randomness", [&c](const std::string& v) -> std::string {
    unsigned long long seed = 0;
    // Parsed as unsigned because the seed uses all 64 bits, beyond what a signed whole number can
    // hold. 0 is a valid seed, so there is no lower bound here.
    if (!ParseUnsigned(v, seed)) return fmt::format("--seed needs an unsigned whole number, not \"{}\"", v);
    c.seed = seed;
    return {};
  });
  parser.Value("--window", "WxH", "window size in pixels (default 540x960)",
               [&c](const std::string& v) -> std::string {
                 // The first lowercase x splits the value: 800x600 gives a width of 800 and a
                 // height of 600.
                 const auto x = v.find('x');
                 long long w = 0, h = 0;
                 // The npos test has to come first: without an x, x + 1 would wrap to 0 and the
                 // whole text would be read as the height. The bounds are checked on the long long
                 // values, so the casts to int below can't cut anything off.
                 if (x == std::string::npos || !ParseWhole(v.substr(0, x), w) ||
                     !ParseWhole(v.substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384)
                   return fmt::format("--window needs WIDTHxHEIGHT in pixels (64 to 16384 each), not \"{}\"",
                                      v);
                 c.windowWidth = static_cast<int>(w);
                 c.windowHeight = static_cast<int>(h);
                 // Kept apart from the size so that an explicit 540x960 can be told from the
                 // default of the same size.
                 c.windowGiven = true;
                 return {};
               });
  parser.Flag("--fullscreen", c.fullscreen, "fill the screen");
  parser.Value("--screenshot", "FILE", "write a PNG of the last frame (a window only)",
               [&c](const std::string& v) -> std::string {
                 // Empty stands for "no file" in CommandLine, so an empty value would drop the
                 // request without a word. --dump-ui and --audio-out refuse it for the same
                 // reason.
                 if (v.empty()) return "--screenshot needs a file";
                 c.screenshot = v;
                 return {};
               });
  parser.Value("--dump-ui", "FILE", "write every active UI element as JSON at the end of the run",
               [&c](const std::string& v) -> std::string {
                 if (v.empty()) return "--dump-ui needs a file";
                 c.dumpUi = v;
                 return {};
               });
  parser.Value("--audio-out", "FILE",
               "write the run's sound to FILE (16-bit stereo WAV, mixed per step; the\n"
               "window then plays nothing aloud)",
               [&c](const std::string& v) -> std::string {
                 if (v.empty()) return "--audio-out needs a file";
                 c.audioOut = v;
                 return {};
               });
  parser.Flag("--skip-splash", c.skipSplash, "boot without the splash video");
  parser.Flag("--render-stats", c.renderStats,
              "print draw calls, triangles and draw-list build time per frame at the end (windowed runs)");
  parser.Value("--steps-per-frame", "N",
               "a window waits for no real time: every frame takes N fixed steps (1 to 15;\n"
               "a scripted run then plays as fast as the machine draws)",
               [&c](const std::string& v) -> std::string {
                 long long n = 0;
                 // The upper bound is the loop's own constant, the one DesktopLoop's constructor
                 // checks, so a value accepted here does not make it throw. 0, the field's default
                 // for real time, can't be asked for by name.
                 if (!ParseWhole(v, n) || n < 1 || n > DesktopLoop::kMaxUnpacedSteps)
                   return fmt::format("--steps-per-frame needs a whole number from 1 to {}, not \"{}\"",
                                      DesktopLoop::kMaxUnpacedSteps, v);
                 c.stepsPerFrame = static_cast<int>(n);
                 return {};
               });
  parser.Flag("-h,--help", c.help, "print this text");
}

// The handlers write straight into result.options. When a later argument is bad, earlier ones may
// already be stored, so check Ok() before using the options.
CommandLineResult ParseCommandLine(std::span<const char* const> args) {
  CommandLineResult result;
  OptionParser parser;
  DeclareCommandLine(parser, result.options);
  result.error = parser.Parse(args);
  return result;
}

// The declaration needs a CommandLine to bind to, but nothing is parsed here, so it only serves to
// collect the help texts.
std::string UsageText(std::string_view program) {
  CommandLine unused;
  OptionParser parser;
  DeclareCommandLine(parser, unused);
  return fmt::format("usage: {} [options]\n{}", program, parser.OptionsText());
}

}  // namespace engine
