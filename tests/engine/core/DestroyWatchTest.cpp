/*
 * Checks callbacks that run when a watched object or component is destroyed, for deferred and
 * immediate destruction. A watch is set on a handle and gives back an id that can cancel it until
 * it runs. The tests use a shared log or a weighted counter to show which watches ran and in what
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

using engine::Object;

// The log must be set before the component is destroyed, since OnDestroy writes through the
// pointer unchecked.
struct Noting : engine::Component {
  std::vector<std::string>* log = nullptr;
  void OnDestroy() override { log->push_back("OnDestroy"); }
};

TEST(DestroyWatchTest, RunsOnceAfterOnDestroyWhenTheObjectGoes) {
  test::TestWorld t;
  std::vector<std::string> log;
  auto& go = t.Create("watched");
  auto& c = go.AddComponent<Noting>();
  c.log = &log;
  Object::WatchDestroy(c.GetHandle(), [&] { log.push_back("component watch"); });
  Object::WatchDestroy(go.GetHandle(), [&] { log.push_back("object watch"); });

  t.World().Destroy(go);
  EXPECT_TRUE(log.empty()) << "deferred destruction happens at the end of the frame";
  t.Frame();
  // The component's own OnDestroy comes first, then its watch, then the watch on the object that
  // held it.
  EXPECT_EQ(log, (std::vector<std::string>{"OnDestroy", "component watch", "object watch"}));
  t.Frames(2);
  EXPECT_EQ(log.size(), 3u);
}

TEST(DestroyWatchTest, CancelledWatchesDoNotRunAndADeadHandleRunsAtOnce) {
  test::TestWorld t;
  auto& go = t.Create("watched");
  int runs = 0;
  // Each watch adds a different power of ten, so the total shows which ones ran: 1 means only the
  // canceller did.
  const auto cancelled = Object::WatchDestroy(go.GetHandle(), [&] { runs += 100; });
  Object::DestroyWatchId second = 0;
  // The first watch cancels the second, which was due in the same release.
  Object::WatchDestroy(go.GetHandle(), [&] {
    ++runs;
    Object::CancelDestroyWatch(second);
  });
  second = Object::WatchDestroy(go.GetHandle(), [&] { runs += 10; });
  Object::CancelDestroyWatch(cancelled);
  const engine::Handle handle = go.GetHandle();

  t.World().DestroyImmediate(go);
  EXPECT_EQ(runs, 1);
  // The object is already gone, so the callback runs inside this call and the id is 0, as there is
  // nothing left to cancel.
  EXPECT_EQ(Object::WatchDestroy(handle, [&] { runs += 1000; }), 0u);
  EXPECT_EQ(runs, 1001);
  auto& reused = t.Create("maybe the same slot");
  t.World().DestroyImmediate(reused);
  EXPECT_EQ(runs, 1001) << "watches belong to one generation of a slot";
}

}  // namespace
