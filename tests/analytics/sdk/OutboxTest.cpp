#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics/sdk/EventLog.h"
#include "analytics/sdk/Outbox.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

using Tervalo::Analytics::Sdk::Outbox;

// Events as {"n":i} ending at log offset 10*i.
void PushEvents(Outbox& outbox, int from, int to) {
  for (int i = from; i <= to; ++i) outbox.Push("{\"n\":" + std::to_string(i) + "}", 10u * i);
}

nlohmann::json Cursor(const test::TempFolder& dir) {
  return nlohmann::json::parse(test::ReadFile(dir / "outbox.json"), nullptr, false);
}

TEST(OutboxTest, DroppingTheOldestWhileABatchIsInFlightLosesTrackOfNothing) {
  test::TempFolder dir;
  engine::LogCapture log;
  Outbox outbox(dir / "outbox.json", 4);
  PushEvents(outbox, 1, 4);
  EXPECT_EQ(outbox.TakeBatch(3), "{\"events\":[{\"n\":1},{\"n\":2},{\"n\":3}]}");
  PushEvents(outbox, 5, 6);  // two over the limit: events 1 and 2 go, though they are in flight
  EXPECT_EQ(outbox.Dropped(), 2u);
  EXPECT_EQ(outbox.InFlight(), 1u);  // what is left of the batch: event 3
  outbox.Accept();
  EXPECT_EQ(outbox.Size(), 3u);  // 4, 5, 6
  EXPECT_EQ(Cursor(dir), (nlohmann::json{{"offset", 30}, {"dropped", 2}}));
  EXPECT_EQ(outbox.TakeBatch(10), "{\"events\":[{\"n\":4},{\"n\":5},{\"n\":6}]}");
  outbox.Release();  // refused: all three stay
  EXPECT_EQ(outbox.Size(), 3u);
  EXPECT_EQ(outbox.InFlight(), 0u);
}

// A log far larger than anything a queue keeps is read from its newest part only (the line cut there
// skipped), never whole; a folder where the log belongs reads as no lines.
TEST(EventLogTest, OnlyTheNewestPartOfAHugeLogIsRead) {
  test::TempFolder dir;
  engine::LogCapture log;
  test::WriteFile(dir / "events.jsonl", "a\nbb\nccc\n");
  const auto lines = Tervalo::Analytics::Sdk::EventLog::ReadFrom(dir / "events.jsonl", 0, 5);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "ccc");
  EXPECT_EQ(lines[0].end, 9u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "only its last"));
  EXPECT_EQ(Tervalo::Analytics::Sdk::EventLog::ReadFrom(dir / "events.jsonl", 0).size(), 3u);
  EXPECT_TRUE(Tervalo::Analytics::Sdk::EventLog::ReadFrom(dir.Path()).empty());
}

}  // namespace
