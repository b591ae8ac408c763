/*
 * Checks how analytics events become a funnel per level, and how that funnel comes out as text, as
 * an HTML page and through the command-line tool. Events come either from a log on disk through
 * FromLog, or from Progress, which builds them in memory for FromEvents. A start is matched with a
 * later finish of its session, so the order and the session of the events decide the expected
 * counts. The tool test runs the same sample log through RunReportTool and looks at the exit
 * status, both streams and the page it wrote.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <spdlog/fmt/fmt.h>

#include <sstream>

#include "analytics/report/FunnelReport.h"
#include "analytics/report/ReportTool.h"
#include "support/TempFolder.h"

namespace {

using Tervalo::Analytics::Report::FunnelReport;
using Tervalo::Analytics::Report::LevelFunnel;
using Tervalo::Analytics::Sdk::AnalyticsEvent;

// The macro and the path are joined as adjacent string literals, so the build must define
// FAREBOLT_SOURCE_DIR as a quoted string.
const std::filesystem::path kData = FAREBOLT_SOURCE_DIR "/tests/analytics/report/data";

AnalyticsEvent Progress(std::string session, int second, std::string level, std::string status,
                        std::optional<std::int64_t> score = std::nullopt) {
  AnalyticsEvent e;
  // Second 65 becomes 18:01:05. The hour is fixed, so second must stay within 0 to 3599 to give a
  // valid time.
  e.time = fmt::format("2026-12-20T18:{:02}:{:02}.000Z", second / 60, second % 60);
  e.session = std::move(session);
  e.kind = AnalyticsEvent::kProgression;
  e.level = std::move(level);
  e.status = std::move(status);
  e.score = score;
  return e;
}

TEST(FunnelReportTest, TheSampleLogGivesTheFunnelOfEachLevel) {
  const FunnelReport report = FunnelReport::FromLog(kData / "analytics/events.jsonl");
  ASSERT_TRUE(report.Found());
  EXPECT_EQ(report.EventCount(), 10u);
  EXPECT_EQ(report.SessionCount(), 2u);
  // This has to be an ASSERT: the rows are indexed below, and a shorter list must end the test
  // first.
  ASSERT_EQ(report.Levels().size(), 3u);

  const LevelFunnel& one = report.Levels()[0];
  EXPECT_EQ(one.level, "1");
  EXPECT_EQ(one.starts, 2);
  EXPECT_EQ(one.completes, 1);
  EXPECT_EQ(one.fails, 1);
  // One completion out of two starts gives 1 / 2.
  EXPECT_DOUBLE_EQ(*one.completionRate, 0.5);
  EXPECT_DOUBLE_EQ(*one.medianScore, 120);  // the fail's score is not a completion's
  EXPECT_EQ(one.bestScore, 120);
  EXPECT_DOUBLE_EQ(*one.medianSecondsToFinish, 30);  // from the retry's start, not the first one

  const LevelFunnel& two = report.Levels()[1];
  EXPECT_EQ(two.level, "2");
  EXPECT_EQ(two.starts, 2);
  EXPECT_EQ(two.completes, 2);
  EXPECT_DOUBLE_EQ(*two.completionRate, 1.0);
  EXPECT_DOUBLE_EQ(*two.medianScore, 140);
  EXPECT_EQ(two.bestScore, 200);
  EXPECT_DOUBLE_EQ(*two.medianSecondsToFinish, 50);

  // A start that no finish claimed has no level to count under, so it gets a row of its own after
  // the levels.
  EXPECT_EQ(report.Levels()[2].level, FunnelReport::kNotFinished);
  EXPECT_EQ(report.Levels()[2].starts, 1);
  EXPECT_EQ(report.Levels()[2].completes, 0);
}

TEST(FunnelReportTest, StartsBelongToTheNextFinishOfTheirSession) {
  struct Case {
    const char* what;
    std::vector<AnalyticsEvent> events;
    std::string level;
    int starts, completes, fails;
    std::optional<double> seconds;
  };
  // A start with level "-1" does not know its level and takes that of the next finish in its
  // session. In the first case starts at 0 and 5 meet a completion at 20, giving two starts and 20
  // - 0 = 20 seconds. In the second, the fail at 9 finds no open start, because the completion at
  // 8 used it: fails rises, while starts stays 1 and the time stays 8.
  const Case cases[] = {
      {"two starts before one completion: both count, timed from the first",
       {Progress("s", 0, "-1", "Start"), Progress("s", 5, "-1", "Start"),
        Progress("s", 20, "4", "Complete", 9)},
       "4",
       2,
       1,
       0,
       20.0},
      {"a fail after a completion counts without a start of its own",
       {Progress("s", 0, "-1", "Start"), Progress("s", 8, "4", "Complete", 9),
        Progress("s", 9, "4", "Fail", 9)},
       "4",
       1,
       1,
       1,
       8.0},
      {"a start that names its level counts there at once",
       {Progress("s", 0, "6", "Start"), Progress("s", 30, "6", "Complete", 1)},
       "6",
       1,
       1,
       0,
       30.0},
      {"a start of another session is not this finish's",
       {Progress("x", 0, "-1", "Start"), Progress("y", 40, "5", "Complete", 3)},
       "5",
       0,
       1,
       0,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FunnelReport report = FunnelReport::FromEvents(c.events);
    const LevelFunnel* row = report.Find(c.level);
    // A missing row ends the whole test here, before row is dereferenced, so the later cases do
    // not run.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->starts, c.starts);
    EXPECT_EQ(row->completes, c.completes);
    EXPECT_EQ(row->fails, c.fails);
    // Both sides are optionals, so an expected nullopt matches only a row without a time. Each
    // case has at most one timed run, which makes the median that run's own time.
    EXPECT_EQ(row->medianSecondsToFinish, c.seconds);
    // Without starts there is nothing to divide by, so the rate is absent rather than 0.
    if (c.starts == 0) {
      EXPECT_FALSE(row->completionRate);
    }
  }
}

TEST(FunnelReportTest, LinesThatAreNotEventsAreSkippedAndCounted) {
  test::TempFolder dir;
  // The first line is no JSON and the second is valid JSON but no object, which makes the two
  // skipped lines. The design event counts as an event though most of its fields are missing, and
  // adds no level row.
  test::WriteFile(dir / "events.jsonl",
                  "not json\n[1,2]\n{\"time\":\"t\",\"kind\":\"design\",\"name\":\"n\"}\n{\"ti");
  const FunnelReport report = FunnelReport::FromLog(dir / "events.jsonl");
  EXPECT_EQ(report.SkippedLines(), 2u);  // the torn last line is not read at all
  EXPECT_EQ(report.EventCount(), 1u);
  EXPECT_TRUE(report.Levels().empty());
  EXPECT_THAT(report.ToText(), ::testing::HasSubstr("(2 lines skipped: not events)"));
  EXPECT_FALSE(FunnelReport::FromLog(dir / "missing.jsonl").Found());
}

TEST(FunnelReportTest, ThePageHoldsTheTableAndOneBarPerCountScaledToTheLargest) {
  // Both starts are claimed by the finish that follows them, so the row has 2 starts, 1 fail, 1
  // completion and a rate of 50.0%. The level is named like a tag to show that names are escaped.
  std::vector<AnalyticsEvent> events{Progress("s", 0, "-1", "Start"), Progress("s", 1, "<b>", "Fail"),
                                     Progress("s", 2, "-1", "Start"), Progress("s", 3, "<b>", "Complete", 4)};
  const std::string html = FunnelReport::FromEvents(events).ToHtml("Funnel & co");
  EXPECT_THAT(html, ::testing::StartsWith("<!DOCTYPE html>"));
  EXPECT_THAT(html, ::testing::HasSubstr("<title>Funnel &amp; co</title>"));
  EXPECT_THAT(html, ::testing::HasSubstr("<td>&lt;b&gt;</td><td>2</td><td>1</td><td>1</td><td>50.0%</td>"));
  // Looks at the whole page, so a chart label that skipped the escaping would fail here too.
  EXPECT_THAT(html, ::testing::Not(::testing::HasSubstr("<b>")));
  EXPECT_THAT(html, ::testing::HasSubstr("<svg "));
  // Two starts are the largest count: full height (200); one complete and one fail: half.
  EXPECT_THAT(html, ::testing::HasSubstr("class=\"starts\" x=\"46\" y=\"20\" width=\"14\" height=\"200\""));
  // Bars stand on y = 220, so y is 220 minus the height: 220 - 100 = 120. They are 14 wide and 16
  // apart, which puts the three at x = 46, 62 and 78.
  EXPECT_THAT(html,
              ::testing::HasSubstr("class=\"completes\" x=\"62\" y=\"120\" width=\"14\" height=\"100\""));
  EXPECT_THAT(html, ::testing::HasSubstr("class=\"fails\" x=\"78\" y=\"120\" width=\"14\" height=\"100\""));
}

// Status 2 means a wrong command line, 1 a missing event log and 0 success, including a request
// for help.
TEST(ReportToolTest, ExitStatusesAndOutput) {
  test::TempFolder out;
  // These strings own the characters that the cases point to through c_str(), so they must outlive
  // the table.
  const std::string dir = kData.string();
  const std::string page = (out / "funnel.html").string();
  const std::string empty = out.Path().string();
  struct Case {
    std::vector<const char*> args;
    int status;
    std::string inOut, inErr;
  };
  const Case cases[] = {
      {{}, 2, "", "no command given"},
      {{"report"}, 2, "", "report needs the data folder"},
      {{"summary", dir.c_str()}, 2, "", "unknown command \"summary\""},
      {{"report", dir.c_str(), "--pdf"}, 2, "", "unknown option \"--pdf\""},
      {{"report", dir.c_str(), "--html"}, 2, "", "option \"--html\" needs a file"},
      {{"report", dir.c_str(), "extra"}, 2, "", "unexpected argument \"extra\""},
      {{"--help"}, 0, "usage: farebolt-analytics report DATA_DIR [--html FILE]", ""},
      {{"report", empty.c_str()}, 1, "", "no event log at"},
      {{"report", dir.c_str()}, 0, "10 events in 2 sessions", ""},
      {{"report", dir.c_str(), "--html", page.c_str()}, 0, "wrote " + page, ""},
  };
  for (const Case& c : cases) {
    // back() on an empty vector is undefined, so the case without arguments gets a label of its
    // own.
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
    std::ostringstream o, e;
    EXPECT_EQ(Tervalo::Analytics::Report::RunReportTool(c.args, o, e), c.status);
    EXPECT_THAT(o.str(), ::testing::HasSubstr(c.inOut));
    EXPECT_THAT(e.str(), ::testing::HasSubstr(c.inErr));
    if (c.status == 2) {
      EXPECT_THAT(e.str(), ::testing::HasSubstr("usage: "));
    }
  }
  // Relies on the last case having written the page, and must therefore stay after the loop.
  EXPECT_THAT(test::ReadFile(page), ::testing::HasSubstr("<svg "));
}

}  // namespace
