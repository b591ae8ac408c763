// The one re-entry rule of the runtime's callback lists, checked on the shared list and on the
// lists built over it. Captures are heap strings so that a closure freed while it runs is a
// use-after-free under AddressSanitizer, not a silent pass.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/ui/EventList.h"
#include "engine/ui/GameEvents.h"
#include "support/TestWorld.h"

namespace {

// Runs each typed test below against both list types, so they are held to the same rule. Members
// are reached through `this->` because the base class depends on the template parameter.
template <class List>
class CallbackListRule : public testing::Test {
 protected:
  std::vector<std::string> calls;
  // A callback that records `name` and the argument, reading its (heap) capture after `then` ran.
  auto Record(std::string name, std::function<void()> then = {}) {
    // Forty dots push the name past the usual small-string buffer, so its text lives on the heap.
    // The part before the first dot is what gets logged. `then` runs first, so a nested send logs
    // its calls ahead of this one.
    return [this, name = std::string(name) + std::string(40, '.'), then](int v) {
      if (then) then();
      calls.push_back(name.substr(0, name.find('.')) + std::to_string(v));
    };
  }
};

using Lists = testing::Types<engine::CallbackList<void(int)>, engine::ui::EventList<int>>;
TYPED_TEST_SUITE(CallbackListRule, Lists);

TYPED_TEST(CallbackListRule, AddedDuringASendIsCalledFromTheNextSend) {
  TypeParam list;
  // Enough additions to make a vector under the running callback grow several times.
  list.Add(this->Record("a", [&] {
    for (int i = 0; i < 40; ++i) list.Add([](int) {});
    list.Add(this->Record("late"));
  }));
  list.Invoke(1);
  // Nothing added during the send ran in it, neither the empty callbacks nor "late".
  EXPECT_EQ(this->calls, (std::vector<std::string>{"a1"}));
  this->calls.clear();
  list.Invoke(2);
  // "a" adds another "late" in this send too, but that one has to wait for the next, so "late2"
  // appears once.
  EXPECT_EQ(this->calls, (std::vector<std::string>{"a2", "late2"}));
}

TYPED_TEST(CallbackListRule, RemovedDuringASendIsNotCalledAgainButStaysAliveUntilItReturns) {
  TypeParam list;
  // Captured by reference and filled in when Add returns, so the closure sees the real id by the
  // time it runs.
  engine::CallbackId self = 0;
  engine::CallbackId later = 0;
  self = list.Add(this->Record("self", [&] {
    EXPECT_TRUE(list.Remove(self));  // the running closure: its capture is read after this
    EXPECT_FALSE(list.Remove(self));
    // Removed before its turn in the same send, so "later" is never called.
    list.Remove(later);
  }));
  later = list.Add(this->Record("later"));
  list.Add(this->Record("kept"));
  list.Invoke(1);
  EXPECT_EQ(this->calls, (std::vector<std::string>{"self1", "kept1"}));
  // Both removals are already reflected here; "kept" is the one left.
  EXPECT_EQ(list.Count(), 1u);
  this->calls.clear();
  list.Invoke(2);
  EXPECT_EQ(this->calls, (std::vector<std::string>{"kept2"}));
}

TYPED_TEST(CallbackListRule, ClearedDuringASendStopsTheRestAndKeepsTheRunningClosure) {
  TypeParam list;
  list.Add(this->Record("first", [&] {
    // Clearing drops "second" from the send in progress. "fresh", added right after, belongs to
    // the next send and doesn't take its place.
    list.Clear();
    list.Add(this->Record("fresh"));
  }));
  list.Add(this->Record("second"));
  list.Invoke(1);
  EXPECT_EQ(this->calls, (std::vector<std::string>{"first1"}));
  this->calls.clear();
  list.Invoke(2);
  EXPECT_EQ(this->calls, (std::vector<std::string>{"fresh2"}));
}

TYPED_TEST(CallbackListRule, TheListDestroyedDuringASendStopsTheSendSafely) {
  auto list = std::make_unique<TypeParam>();
  // The list goes away while its own Invoke is still on the stack. The running closure must
  // outlive it to log "owner1", and Invoke must not touch the list's members afterwards.
  list->Add(this->Record("owner", [&] { list.reset(); }));
  list->Add(this->Record("after"));
  list->Invoke(1);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(this->calls, (std::vector<std::string>{"owner1"}));
}

TYPED_TEST(CallbackListRule, NestedSendsAndAThrowLeaveTheListSettled) {
  TypeParam list;
  int depth = 0;
  engine::CallbackId inner = 0;
  list.Add(this->Record("outer", [&] {
    // Only the first run goes on to send again; the nested run returns here, which ends the
    // recursion.
    if (depth++ > 0) return;
    list.Invoke(9);  // a nested send sees the same callbacks
    list.Remove(inner);
  }));
  inner = list.Add(this->Record("inner"));
  list.Invoke(1);
  // The nested send finishes first, with both callbacks. "outer1" is logged after it, and "inner"
  // has been removed by then, so there is no "inner1".
  EXPECT_EQ(this->calls, (std::vector<std::string>{"outer9", "inner9", "outer1"}));

  this->calls.clear();
  list.Clear();
  const engine::CallbackId gone = list.Add(this->Record("gone"));
  engine::CallbackId thrower = 0;
  // Changes the list in three ways and then throws, so the pending changes have to be settled
  // while the exception leaves Invoke.
  thrower = list.Add([&](int) {
    list.Remove(gone);
    list.Remove(thrower);
    list.Add(this->Record("added"));
    throw std::runtime_error("listener failed");
  });
  EXPECT_THROW(list.Invoke(1), std::runtime_error);
  EXPECT_EQ(this->calls, (std::vector<std::string>{"gone1"}));
  // "gone" and the thrower are out and "added" is in, which leaves one.
  EXPECT_EQ(list.Count(), 1u);
  list.Invoke(2);
  EXPECT_EQ(this->calls, (std::vector<std::string>{"gone1", "added2"}));
}

TEST(CallbackListTest, EmptyCallbacksAreRefusedAndCopiesAreIndependent) {
  engine::CallbackList<void()> list;
  // An empty function is not stored, and the id returned for it is 0.
  EXPECT_EQ(list.Add(nullptr), 0);
  int a = 0;
  const auto id = list.Add([&] { ++a; });
  engine::CallbackList<void()> copy = list;
  // The copy keeps the same ids, but removing from it leaves the original alone, so the two sends
  // below raise `a` once.
  EXPECT_TRUE(copy.Remove(id));
  list.Invoke();
  copy.Invoke();
  EXPECT_EQ(a, 1);
  // The callback goes along with the move and still runs from its new list.
  engine::CallbackList<void()> moved = std::move(list);
  moved.Invoke();
  EXPECT_EQ(a, 2);
}

TEST(CallbackListTest, GameEventsListenerMaySubscribeAndUnsubscribeDuringASend) {
  test::TestWorld t;
  auto& events = t.World().Module<engine::ui::GameEvents>();
  std::vector<std::string> heard;
  engine::ui::ListenerId self = 0;
  // The tag is long enough to be on the heap and is read after the listener has unsubscribed
  // itself, so the closure must still be alive then.
  self = events.Subscribe([&, tag = std::string(64, 'x')](const engine::ui::GameEventMessage& m) {
    events.Unsubscribe(self);
    for (int i = 0; i < 20; ++i) events.Subscribe([](const engine::ui::GameEventMessage&) {});
    events.Subscribe([&](const engine::ui::GameEventMessage& m2) { heard.push_back("new " + m2.eventName); });
    heard.push_back(tag.substr(0, 1) + " " + m.eventName);
  });
  events.Send("one", nullptr);
  events.Send("two", nullptr);
  // The listener added during "one" hears only "two", and the first listener hears only "one".
  EXPECT_EQ(heard, (std::vector<std::string>{"x one", "new two"}));
}

TEST(CallbackListTest, PhaseHooksMayRemoveThemselvesAndAddHooksToTheirPhase) {
  test::TestWorld t;
  engine::World& world = t.World();
  std::vector<std::string> calls;
  engine::World::PhaseHookId self = 0;
  // The same rule for the world's phase hooks: the hook removes itself, adds enough others to
  // force the storage to grow, then reads its captured name.
  self = world.AddPhaseHook(engine::FramePhase::Timers, [&, name = std::string(64, 's')] {
    world.RemovePhaseHook(self);
    for (int i = 0; i < 20; ++i) world.AddPhaseHook(engine::FramePhase::Timers, [] {});
    world.AddPhaseHook(engine::FramePhase::Timers, [&] { calls.push_back("added"); });
    calls.push_back(name.substr(0, 1));
  });
  const auto other = world.AddPhaseHook(engine::FramePhase::Render, [&] { calls.push_back("render"); });
  world.Step(1.0f / 60.0f);
  // Removed between steps, so the second step logs just the hook added during the first.
  world.RemovePhaseHook(other);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"s", "render", "added"}));
}

}  // namespace
