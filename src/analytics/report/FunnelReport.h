#pragma once
// Tervalo::Analytics::Report::FunnelReport: the per-level funnel of an event log (events.jsonl).
//
// Per level: starts, completes, fails, completion rate (completes / starts), median and best score of
// the completions, median time from a start to its completion (seconds).
// Which level a start belongs to: the game reports every start without its level ("-1"), so a start
// belongs to the level of the next completion or fail in the same session; every start waiting when
// that finish comes is counted for its level, and the time to finish runs from the earliest of them.
// A start that names its level counts there at once. Starts that no finish followed (the player left
// mid-level) make the row "(not finished)". Rows: numbered levels in order, other names
// alphabetically, then "(not finished)".
// Lines that are not events (a torn line, another file's text) are counted as skipped, not fatal.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analytics/sdk/AnalyticsEvent.h"

namespace Tervalo::Analytics::Report {

struct LevelFunnel {
  std::string level;
  int starts = 0;
  int completes = 0;
  int fails = 0;
  std::optional<double> completionRate;  // none without starts
  std::optional<double> medianScore;
  std::optional<std::int64_t> bestScore;
  std::optional<double> medianSecondsToFinish;
};

class FunnelReport {
 public:
  static constexpr std::string_view kNotFinished = "(not finished)";

  static FunnelReport FromEvents(const std::vector<Sdk::AnalyticsEvent>& events);
  // Reads the log; a missing file gives an empty report with Found() false.
  static FunnelReport FromLog(const std::filesystem::path& logFile);

  const std::vector<LevelFunnel>& Levels() const { return levels_; }
  const LevelFunnel* Find(std::string_view level) const;
  std::size_t EventCount() const { return events_; }
  std::size_t SessionCount() const { return sessions_; }
  std::size_t SkippedLines() const { return skipped_; }
  bool Found() const { return found_; }

  // A plain-text table.
  std::string ToText() const;
  // A whole HTML page: the table and an inline SVG bar chart of starts, completes and fails.
  std::string ToHtml(std::string_view title) const;

 private:
  std::vector<LevelFunnel> levels_;
  std::size_t events_ = 0;
  std::size_t sessions_ = 0;
  std::size_t skipped_ = 0;
  bool found_ = true;
};

// Milliseconds since the epoch of an event's "time" (UTC, "YYYY-MM-DDTHH:MM:SS.mmmZ"); none when it is
// not such a time.
std::optional<std::int64_t> ParseEventTime(std::string_view time);

}  // namespace Tervalo::Analytics::Report
