#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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

}  // namespace
