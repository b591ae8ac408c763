/*
 * Pins down what a CallbackList does when listeners change it or throw while it is being invoked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runner/path/CallbackList.h"

namespace {

using Qorvex::PathCreator::CallbackList;

TEST(CallbackListTest, ChangesDuringAnInvokeApplyFromTheNextOne) {
  CallbackList<int> list;
  std::vector<int> calls;
  // Declared before the first listener, which captures it by reference; the real token is stored
  // before Invoke runs.
  CallbackList<int>::Token second = 0;
  const auto first = list.Add([&](int v) {
    calls.push_back(10 + v);
    list.Remove(second);                                // not called later in this invoke
    list.Add([&](int w) { calls.push_back(30 + w); });  // first called by the next invoke
  });
  second = list.Add([&](int v) { calls.push_back(20 + v); });

  // 21 is missing because the second listener is already removed. Invoke(2) then reaches the added
  // one: 30 + 2 = 32.
  list.Invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{11}));
  list.Remove(first);
  list.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{11, 32}));
}

TEST(CallbackListTest, ListenerMayRemoveItselfAndAThrowLeavesTheListUsable) {
  CallbackList<> list;
  int calls = 0;
  CallbackList<>::Token self = 0;
  self = list.Add([&] {
    ++calls;
    list.Remove(self);
  });
  list.Invoke();
  list.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(list.Empty());

  list.Add([] { throw std::runtime_error("listener failed"); });
  EXPECT_THROW(list.Invoke(), std::runtime_error);
  // Without Clear the throwing listener would run again below.
  list.Clear();
  list.Add([&] { ++calls; });
  list.Invoke();
  EXPECT_EQ(calls, 2);
}

}  // namespace
