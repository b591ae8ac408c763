/*
 * Checks the JSON line that an analytics event writes for itself against one built by
 * nlohmann::json from the same fields. DocumentLine is that reference, and Progression and Design
 * make the sample events. Each case goes through ToJsonLine, is compared byte for byte, then is
 * read back with FromJsonLine and compared with the event it came from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/sdk/AnalyticsEvent.h"

namespace {

using Tervalo::Analytics::Sdk::AnalyticsEvent;

// The line as a JSON document in the field order of the format, dumped the way readers expect
// (invalid UTF-8 replaced): the hand-written line must match it byte for byte.
std::string DocumentLine(const AnalyticsEvent& e) {
  // An unset option must still appear, as null: each line carries all ten fields, whatever the
  // kind of event.
  const auto orNull = [](const auto& v) { return v ? nlohmann::json(*v) : nlohmann::json(nullptr); };
  nlohmann::ordered_json line;
  line["time"] = e.time;
  line["userId"] = e.userId;
  line["session"] = e.session;
  line["seq"] = e.seq;
  line["kind"] = e.kind;
  line["level"] = orNull(e.level);
  line["status"] = orNull(e.status);
  line["score"] = orNull(e.score);
  line["name"] = orNull(e.name);
  line["value"] = orNull(e.value);
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

AnalyticsEvent Progression() {
  AnalyticsEvent e;
  e.time = "2026-12-24T09:30:00.123Z";
  e.userId = "5f0c2b7e-8d1a-4c3e-9b6f-2a7d4e1c0b93";
  e.session = "a1b2c3d4";
  e.seq = 3;
  e.kind = std::string(AnalyticsEvent::kProgression);
  e.level = "7";
  e.status = "Complete";
  e.score = 120;
  return e;
}

// Starts from Progression for the shared fields, then clears level, status and score so that only
// name and value set a design event apart.
AnalyticsEvent Design(std::string name, std::optional<double> value) {
  AnalyticsEvent e = Progression();
  e.kind = std::string(AnalyticsEvent::kDesign);
  e.level.reset();
  e.status.reset();
  e.score.reset();
  e.name = std::move(name);
  e.value = value;
  return e;
}

TEST(AnalyticsEvent, TheLineMatchesTheDocumentFormAndReadsBack) {
  AnalyticsEvent extremes = Progression();
  // The largest unsigned and the smallest signed 64-bit numbers lose digits if the writer or
  // reader passes them through a double.
  extremes.seq = std::numeric_limits<std::uint64_t>::max();
  extremes.score = std::numeric_limits<std::int64_t>::min();
  AnalyticsEvent empty;
  struct Case {
    const char* what;
    AnalyticsEvent event;
    bool readsBackEqual;  // false where bad bytes were replaced
  };
  const std::vector<Case> cases = {
      {"a level's end", Progression(), true},
      {"extreme numbers", extremes, true},
      {"every text empty, every option null", empty, true},
      {"quotes, backslash and control characters", Design("say \"hi\"\\\n\t\x01 /", 1.0), true},
      {"non-ASCII UTF-8", Design("caf\xc3\xa9 \xe2\x82\xac", 0.1), true},
      {"bytes that are not UTF-8", Design("bad \xff\xfe end", -2.5e-7), false},
      {"a large and a whole value", Design("big", 1e20), true},
      {"DEL is not escaped", Design("del\x7f", 3.0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line = c.event.ToJsonLine();
    EXPECT_EQ(line, DocumentLine(c.event));
    const std::optional<AnalyticsEvent> back = AnalyticsEvent::FromJsonLine(line);
    ASSERT_TRUE(back.has_value()) << line;
    // Equality is compared with the flag, so the case with bad bytes must read back different: its
    // name now holds replacement characters.
    EXPECT_EQ(*back == c.event, c.readsBackEqual) << line;
  }
}

TEST(AnalyticsEvent, ANumberThatJsonCannotHoldIsWrittenAsNull) {
  // JSON has no NaN, and nlohmann::json dumps one as null, so the option is set in the event yet
  // null in the line. Such an event cannot read back equal, which is why it is not among the cases
  // above.
  const AnalyticsEvent e = Design("nan", std::nan(""));
  const std::string line = e.ToJsonLine();
  EXPECT_EQ(line, DocumentLine(e));
  EXPECT_NE(line.find("\"value\":null"), std::string::npos) << line;
}

}  // namespace
