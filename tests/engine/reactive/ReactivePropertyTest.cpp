/*
 * Checks a value holder that hands its current value to a new subscriber and then reports changes.
 * FirstTrue builds on it, waiting for a bool property to become true, calling back once and then
 * letting go of the property.
 */
#include "engine/reactive/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/reactive/FirstTrue.h"

namespace {

using engine::reactive::FirstTrue;
using engine::reactive::ReactiveProperty;
using engine::reactive::Subscription;

TEST(ReactivePropertyTest, ASubscriberGetsTheCurrentValueFirstThenEveryChange) {
  ReactiveProperty<int> score(3);
  std::vector<int> seen;
  Subscription s = score.Subscribe([&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, std::vector<int>{3}) << "delivered inside Subscribe";
  score.SetValue(4);
  score.SetValue(4);  // no change, no notification
  // Accounts for the second 4 in the expected list, since the plain repeated set is silent.
  score.SetValueAndForceNotify(4);
  s.Dispose();
  score.SetValue(5);
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 4}));
  EXPECT_EQ(score.Value(), 5);
}

TEST(ReactivePropertyTest, ASetDuringANotificationLeavesEverySubscriberWithTheNewestValue) {
  ReactiveProperty<int> value(0);
  std::vector<int> a;
  std::vector<int> b;
  Subscription sa = value.Subscribe([&](int v) {
    a.push_back(v);
    // Sets the value from inside the delivery of 1, before `b` has had its turn. The guard on 1
    // stops the nested delivery of 2 from setting again.
    if (v == 1) value.SetValue(2);
  });
  Subscription sb = value.Subscribe([&](int v) { b.push_back(v); });
  value.SetValue(1);
  EXPECT_EQ(a, (std::vector<int>{0, 1, 2}));
  ASSERT_FALSE(b.empty());
  // Just the last value is checked for `b`; whether it also sees the 1 is left open.
  EXPECT_EQ(b.back(), 2);
}

TEST(ReactivePropertyTest, FirstTrueRunsOnceTheFirstTimeTheValueIsTrue) {
  struct Case {
    const char* label;
    bool initial;
    std::vector<bool> sets;
    bool disposeFirst;
    int calls;
    int callsDuringSubscribe;
  };
  const Case cases[] = {
      {"already true: at once", true, {false, true}, false, 1, 1},
      {"becomes true later", false, {false, true, false, true}, false, 1, 0},
      {"never true", false, {false, false}, false, 0, 0},
      {"cancelled before", false, {true}, true, 0, 0},
  };
  for (const Case& c : cases) {
    ReactiveProperty<bool> initialized(c.initial);
    int calls = 0;
    Subscription wait = FirstTrue(initialized, [&] { ++calls; });
    EXPECT_EQ(calls, c.callsDuringSubscribe) << c.label;
    if (c.disposeFirst) wait.Dispose();
    for (bool v : c.sets) initialized.SetValue(v);
    EXPECT_EQ(calls, c.calls) << c.label;
    // An observer remains just in the "never true" case, where the wait is still open; firing or
    // disposing takes the count to 0.
    EXPECT_EQ(initialized.ObserverCount(), c.calls == 0 && !c.disposeFirst ? 1u : 0u) << c.label;
  }
}

}  // namespace
