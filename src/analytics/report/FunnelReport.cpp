/*
 * Condenses logged progression events into one row per level and renders the rows as plain text or
 * as a web page with a chart. FromLog parses the file's lines and hands the good ones to
 * FromEvents, which pairs starts with finishes inside each session, tallies per level and then
 * computes rates and medians. The pairing follows the order of the events given, so they should
 * arrive in the order they happened. ToText and ToHtml only read the finished rows.
 */
#include "analytics/report/FunnelReport.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <map>
#include <set>

#include "analytics/sdk/EventLog.h"

namespace Tervalo::Analytics::Report {
namespace {

// True for a start that does not say which level it belongs to: no level at all, "-1" or "game".
// Such a start is counted only once a finish in its session names the level.
bool Unattributed(const std::optional<std::string>& level) {
  return !level || *level == "-1" || *level == "game";
}

// Takes a copy because it sorts. An even count averages the middle two, so {10, 20, 40, 50} gives
// 30.
std::optional<double> Median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Running totals for one level. Scores and seconds come from completed games only, so either list
// may be shorter than completes.
struct Tally {
  int starts = 0, completes = 0, fails = 0;
  std::vector<double> scores;
  std::vector<double> seconds;
};

// A start that no finish in its session has claimed yet. The time is empty when its timestamp
// could not be read.
struct Pending {
  std::optional<std::int64_t> time;
  std::optional<std::string> level;
};

// Numbered levels first, in number order; then names; "(not finished)" last.
bool LevelBefore(const std::string& a, const std::string& b) {
  // The whole text must parse for a level to count as a number: "12" ranks as {0, 12}, while "3b",
  // or a number too big for long long, ranks as a name.
  const auto rank = [](const std::string& s) -> std::pair<int, long long> {
    if (s == FunnelReport::kNotFinished) return {2, 0};
    long long n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec == std::errc() && end == s.data() + s.size()) return {0, n};
    return {1, 0};
  };
  const auto ra = rank(a), rb = rank(b);
  // Equal ranks fall back to comparing text. This orders the names, and it keeps "7" and "07"
  // distinct, as both rank as {0, 7}.
  return ra != rb ? ra < rb : a < b;
}

// The format is only known at run time, hence fmt::runtime; it must suit a single double or fmt
// throws.
std::string Fixed(const std::optional<double>& v, const char* format, std::string_view none = "-") {
  return v ? fmt::format(fmt::runtime(format), *v) : std::string(none);
}

// Works byte by byte and touches only ASCII characters, so UTF-8 text comes through intact.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

// Gives milliseconds since 1970 in UTC, or nothing when the text is not in exactly this
// 24-character form. For example, 1970-01-01T00:00:01.250Z gives 1 * 1000 + 250 = 1250.
std::optional<std::int64_t> ParseEventTime(std::string_view time) {
  // 2026-12-24T09:30:00.123Z
  if (time.size() != 24 || time[4] != '-' || time[7] != '-' || time[10] != 'T' || time[13] != ':' ||
      time[16] != ':' || time[19] != '.' || time[23] != 'Z')
    return std::nullopt;
  // Every character of the slice must be used, so "1x" gives -1. The checks below reject negative
  // parts, and the year and month stay negative after their offsets are taken off.
  const auto number = [&](std::size_t at, std::size_t length) -> int {
    int v = 0;
    const auto [end, ec] = std::from_chars(time.data() + at, time.data() + at + length, v);
    return ec == std::errc() && end == time.data() + at + length ? v : -1;
  };
  std::tm tm{};
  tm.tm_year = number(0, 4) - 1900;
  tm.tm_mon = number(5, 2) - 1;
  tm.tm_mday = number(8, 2);
  tm.tm_hour = number(11, 2);
  tm.tm_min = number(14, 2);
  tm.tm_sec = number(17, 2);
  const int ms = number(20, 3);
  if (tm.tm_year < 0 || tm.tm_mon < 0 || tm.tm_mday < 1 || tm.tm_hour < 0 || tm.tm_min < 0 || tm.tm_sec < 0 ||
      ms < 0)
    return std::nullopt;
  // timegm reads the fields as UTC; mktime would shift the result by the machine's time zone.
  return static_cast<std::int64_t>(timegm(&tm)) * 1000 + ms;
}

// A start that names its level is counted at once, while an unnamed one waits in its session's
// list. A finish takes all waiting starts that are unnamed or name its level. Say a session has an
// unnamed start at 10:00:00, a start of "5" at 10:00:20 and a complete of "5" at 10:01:00: level
// "5" gets 2 starts, 1 complete, a rate of 0.5 and a time of 60 seconds.
FunnelReport FunnelReport::FromEvents(const std::vector<Sdk::AnalyticsEvent>& events) {
  FunnelReport report;
  std::map<std::string, Tally> tallies;
  std::map<std::string, std::vector<Pending>> pendingBySession;
  std::set<std::string> sessions;
  for (const Sdk::AnalyticsEvent& e : events) {
    ++report.events_;
    sessions.insert(e.session);
    // Events of other kinds still count towards the event and session totals above.
    if (e.kind != Sdk::AnalyticsEvent::kProgression || !e.status) continue;
    std::vector<Pending>& pending = pendingBySession[e.session];
    const std::optional<std::int64_t> time = ParseEventTime(e.time);
    if (*e.status == "Start") {
      if (!Unattributed(e.level)) ++tallies[*e.level].starts;
      // Named starts wait as well, although already counted, because the finish needs their time.
      pending.push_back({time, e.level});
      continue;
    }
    const bool completed = *e.status == "Complete";
    if (!completed && *e.status != "Fail") continue;
    // A finish without a level gets a row of its own called "game".
    const std::string level = e.level.value_or("game");
    Tally& tally = tallies[level];
    completed ? ++tally.completes : ++tally.fails;
    // The waiting starts of this session that can be this level's.
    std::optional<std::int64_t> earliest;
    // Claimed starts are removed, so the next finish in the session cannot count or time them
    // again. A fail claims them too, which means a retry is timed from the start that follows the
    // fail. Only unnamed starts are added here, as the named ones were counted on arrival.
    std::erase_if(pending, [&](const Pending& p) {
      const bool mine = Unattributed(p.level) || *p.level == level;
      if (!mine) return false;
      if (Unattributed(p.level)) ++tally.starts;
      if (p.time && (!earliest || *p.time < *earliest)) earliest = p.time;
      return true;
    });
    if (!completed) continue;
    if (e.score) tally.scores.push_back(static_cast<double>(*e.score));
    // No time is recorded when no claimed start has a readable time, or when the clock went
    // backwards between start and finish.
    if (earliest && time && *time >= *earliest)
      tally.seconds.push_back(static_cast<double>(*time - *earliest) / 1000.0);
  }
  // Unnamed starts that no finish claimed are gathered in one row. Leftover named starts already
  // stand in their own level's row.
  for (const auto& [session, pending] : pendingBySession)
    for (const Pending& p : pending)
      if (Unattributed(p.level)) ++tallies[std::string(kNotFinished)].starts;
  report.sessions_ = sessions.size();

  for (auto& [level, tally] : tallies) {
    LevelFunnel row;
    row.level = level;
    row.starts = tally.starts;
    row.completes = tally.completes;
    row.fails = tally.fails;
    // Without starts there is no rate, rather than a division by zero. The rate can pass 1: one
    // start followed by two completes gives 2.0.
    if (tally.starts > 0) row.completionRate = static_cast<double>(tally.completes) / tally.starts;
    row.medianScore = Median(tally.scores);
    if (!tally.scores.empty())
      row.bestScore = static_cast<std::int64_t>(*std::max_element(tally.scores.begin(), tally.scores.end()));
    row.medianSecondsToFinish = Median(tally.seconds);
    report.levels_.push_back(std::move(row));
  }
  // The map hands levels over in text order, which puts "10" before "2".
  std::sort(report.levels_.begin(), report.levels_.end(),
            [](const LevelFunnel& a, const LevelFunnel& b) { return LevelBefore(a.level, b.level); });
  return report;
}

// A missing file gives an empty report with found_ set to false, which tells it apart from a log
// that exists but holds no events. The error_code overload keeps a failed file check from
// throwing.
FunnelReport FunnelReport::FromLog(const std::filesystem::path& logFile) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(logFile, ec)) {
    FunnelReport missing;
    missing.found_ = false;
    return missing;
  }
  std::vector<Sdk::AnalyticsEvent> events;
  std::size_t skipped = 0;
  for (const Sdk::EventLog::Line& line : Sdk::EventLog::ReadFrom(logFile)) {
    // A line that does not parse is counted and passed over, so one damaged line does not lose the
    // rest of the report.
    if (auto event = Sdk::AnalyticsEvent::FromJsonLine(line.text))
      events.push_back(std::move(*event));
    else
      ++skipped;
  }
  FunnelReport report = FromEvents(events);
  report.skipped_ = skipped;
  return report;
}

// The pointer leads into this report's own rows and is valid only as long as the report is; null
// means no such level.
const LevelFunnel* FunnelReport::Find(std::string_view level) const {
  for (const LevelFunnel& row : levels_)
    if (row.level == level) return &row;
  return nullptr;
}

std::string FunnelReport::ToText() const {
  std::string out = fmt::format("{} events in {} sessions", events_, sessions_);
  if (skipped_ > 0) out += fmt::format(" ({} lines skipped: not events)", skipped_);
  out += "\n";
  // The heading and the rows below use the same column widths, so change both together.
  out += fmt::format("{:<16}{:>8}{:>11}{:>7}{:>12}{:>14}{:>12}{:>18}\n", "level", "starts", "completes",
                     "fails", "completion", "median score", "best score", "median time (s)");
  for (const LevelFunnel& row : levels_) {
    const std::string rate = row.completionRate ? fmt::format("{:.1f}%", 100.0 * *row.completionRate) : "-";
    out += fmt::format("{:<16}{:>8}{:>11}{:>7}{:>12}{:>14}{:>12}{:>18}\n", row.level, row.starts,
                       row.completes, row.fails, rate, Fixed(row.medianScore, "{:g}"),
                       row.bestScore ? std::to_string(*row.bestScore) : "-",
                       Fixed(row.medianSecondsToFinish, "{:.1f}"));
  }
  if (levels_.empty()) out += "(no level events)\n";
  return out;
}

// The page stands alone, with its style and chart inline.
std::string FunnelReport::ToHtml(std::string_view title) const {
  // The chart: one group of three bars (starts, completes, fails) per level, scaled to the largest count.
  int largest = 1;
  // Starting from 1 keeps the bar height's division valid when there are no rows or all counts are
  // zero.
  for (const LevelFunnel& row : levels_) largest = std::max({largest, row.starts, row.completes, row.fails});
  constexpr int kGroup = 60, kBar = 16, kHeight = 200, kTop = 20, kLeft = 40;
  // An empty report still gets the width of one group, so the axis has some length.
  const int width = kLeft + kGroup * static_cast<int>(std::max<std::size_t>(levels_.size(), 1)) + 20;
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" role=\"img\" "
      "aria-label=\"starts, completes and fails per level\">\n",
      width, kTop + kHeight + 40);
  svg += fmt::format("<line x1=\"{0}\" y1=\"{1}\" x2=\"{2}\" y2=\"{1}\" stroke=\"#444\"/>\n", kLeft,
                     kTop + kHeight, width - 10);
  svg += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"11\" text-anchor=\"end\">{}</text>\n", kLeft - 4,
                     kTop + 4, largest);
  static constexpr const char* kColours[] = {"#4e79a7", "#59a14f", "#e15759"};
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    const LevelFunnel& row = levels_[i];
    const int counts[] = {row.starts, row.completes, row.fails};
    // Each 60-wide group holds three 16-wide slots with a margin of 6 on either side. The second
    // level's third bar starts at 40 + 60 + 6 + 32 = 138.
    const int x0 = kLeft + kGroup * static_cast<int>(i) + 6;
    for (int k = 0; k < 3; ++k) {
      // Multiplying before dividing keeps the integer result useful: 3 of 7 gives 600 / 7 = 85,
      // where 3 / 7 first would give 0. SVG's y grows downwards, so that bar's top lies at 20 +
      // 200 - 85 = 135.
      const int h = counts[k] * kHeight / largest;
      svg += fmt::format(
          "<rect class=\"{}\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\"><title>{}: "
          "{}</title></rect>\n",
          k == 0   ? "starts"
          : k == 1 ? "completes"
                   : "fails",
          x0 + k * kBar, kTop + kHeight - h, kBar - 2, h, kColours[k], Escape(row.level), counts[k]);
    }
    svg += fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"11\" text-anchor=\"middle\">{}</text>\n",
                       x0 + kBar * 3 / 2, kTop + kHeight + 16, Escape(row.level));
  }
  svg += "</svg>\n";

  std::string rows;
  for (const LevelFunnel& row : levels_)
    rows += fmt::format(
        "<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>\n",
        Escape(row.level), row.starts, row.completes, row.fails,
        row.completionRate ? fmt::format("{:.1f}%", 100.0 * *row.completionRate) : "-",
        Fixed(row.medianScore, "{:g}"), row.bestScore ? std::to_string(*row.bestScore) : "-",
        Fixed(row.medianSecondsToFinish, "{:.1f}"));
  // Doubled braces come out as single ones in the style rules. The rows and the chart go in as
  // ready markup, their level names already escaped, so only the title is escaped here. The key
  // repeats the three bar colours from kColours and has to change with them.
  return fmt::format(
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>{0}</title>\n<style>\n"
      "body {{ font-family: sans-serif; margin: 2em; }}\n"
      "table {{ border-collapse: collapse; margin-bottom: 2em; }}\n"
      "th, td {{ border: 1px solid #bbb; padding: 4px 10px; text-align: right; }}\n"
      "th:first-child, td:first-child {{ text-align: left; }}\n"
      ".key span {{ display: inline-block; width: 12px; height: 12px; margin: 0 4px 0 12px; }}\n"
      "</style>\n</head>\n<body>\n<h1>{0}</h1>\n<p>{1} events in {2} sessions.</p>\n"
      "<table>\n<tr><th>level</th><th>starts</th><th>completes</th><th>fails</th><th>completion</th>"
      "<th>median score</th><th>best score</th><th>median time to finish (s)</th></tr>\n{3}</table>\n"
      "<p class=\"key\"><span style=\"background:#4e79a7\"></span>starts<span "
      "style=\"background:#59a14f\"></span>"
      "completes<span style=\"background:#e15759\"></span>fails</p>\n{4}</body>\n</html>\n",
      Escape(title), events_, sessions_, rows, svg);
}

}  // namespace Tervalo::Analytics::Report
