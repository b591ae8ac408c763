/*
 * Sends a line to each registered capture first and then, if the on/off switch and level threshold
 * allow, to one coloured stderr logger. Console settings, the logger and the capture list share
 * one lazily built state. A capture joins that list in its constructor and leaves it in its
 * destructor, so it records only what is written in between.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> console;
  LogLevel consoleLevel = LogLevel::Info;
  bool consoleEnabled = true;
  std::vector<LogCapture*> captures;

  LogState() {
    console =
        std::make_shared<spdlog::logger>("farebolt", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    console->set_pattern("[%l] %v");
    // The logger lets every level through, which leaves consoleLevel as the only threshold.
    console->set_level(spdlog::level::trace);
  }
};

// Built on first use, so logging during another file's static initialization still finds a ready
// logger.
LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  LogState& state = State();
  // Captures come before the console filter and copy the text, because the view may not outlive
  // the call.
  for (LogCapture* capture : state.captures) capture->lines_.push_back({level, std::string(line)});
  // The line goes in as an argument, so braces in it are not parsed as a format.
  if (state.consoleEnabled && level >= state.consoleLevel) state.console->log(ToSpd(level), "{}", line);
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
  auto& captures = State().captures;
  // Removal is by pointer, so captures may end in any order.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
  // An empty fragment matches every line, so this is then true as soon as one line exists.
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(fragment) != std::string::npos;
  });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
