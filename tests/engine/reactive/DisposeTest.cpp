/*
 * Checks that a subscription ends with whatever it was tied to through AddTo: a component, a game
 * object or a CompositeDisposable. Values are pushed through a Subject before and after the owner
 * goes, and what was heard shows which subscriptions were still live.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Subject.h"
#include "support/TestWorld.h"

namespace {

using engine::reactive::CompositeDisposable;
using engine::reactive::Subject;
using engine::reactive::Subscription;

struct Owner : engine::Behaviour {};

TEST(DisposeTest, ASubscriptionTiedToAnOwnerEndsWhenTheOwnerIsDestroyed) {
  enum class How { ComponentAtOnce, ObjectAtEndOfFrame };
  for (How how : {How::ComponentAtOnce, How::ObjectAtEndOfFrame}) {
    test::TestWorld t;
    Subject<int> subject;
    int heard = 0;
    auto& go = t.Create("owner");
    Owner& owner = go.AddComponent<Owner>();
    // The weights 100, 1 and 1000 make the sum show which subscriber heard a value.
    subject.Subscribe([&](int) { heard += 100; }).AddTo(go);
    subject.Subscribe([&](int) { ++heard; }).AddTo(owner);
    // Ends by itself first: the owner's later destruction must not trip over it.
    subject.First().Subscribe([&](int) { heard += 1000; }).AddTo(owner);

    // All three hear this one, 100 + 1 + 1000 = 1101, and the First ends.
    subject.OnNext(1);
    switch (how) {
      case How::ComponentAtOnce:
        t.World().DestroyImmediate(owner);
        break;
      case How::ObjectAtEndOfFrame:
        t.World().Destroy(go);
        subject.OnNext(2);  // still alive until the frame ends
        t.Frame();
        break;
    }
    // After DestroyImmediate the object's subscriber still adds 100, giving 1201. After Destroy
    // the value 2 already added 101 and this one adds nothing, giving 1202.
    subject.OnNext(3);
    // The object's subscription outlives its component's; the one-shot has ended by itself.
    const int expected = how == How::ComponentAtOnce ? 1101 + 100 : 1101 + 101;
    EXPECT_EQ(heard, expected) << static_cast<int>(how);
    EXPECT_EQ(subject.ObserverCount(), how == How::ObjectAtEndOfFrame ? 0u : 1u) << static_cast<int>(how);
  }
}

TEST(DisposeTest, ACompositeEndsItsSubscriptionsTogetherAndLateOnesAtOnce) {
  Subject<int> subject;
  std::vector<std::string> seen;
  {
    CompositeDisposable group;
    subject.Subscribe([&](int) { seen.push_back("a"); }).AddTo(group);
    subject.Subscribe([&](int) { seen.push_back("b"); }).AddTo(group);
    subject.First().Subscribe([&](int) { seen.push_back("once"); }).AddTo(group);
    subject.OnNext(1);
    EXPECT_EQ(group.Count(), 2u) << "the finished First no longer counts";
    group.Dispose();
    subject.OnNext(2);
    // The group is already disposed, so adding to it ends the subscription at once and "late" is
    // never recorded.
    subject.Subscribe([&](int) { seen.push_back("late"); }).AddTo(group);
    subject.OnNext(3);
    EXPECT_TRUE(group.IsDisposed());

    // Not disposed by hand: its destructor at the closing brace ends the subscription, so the 5
    // sent afterwards goes unheard.
    CompositeDisposable scoped;
    subject.Subscribe([&](int) { seen.push_back("scoped"); }).AddTo(scoped);
    subject.OnNext(4);
  }
  subject.OnNext(5);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "once", "scoped"}));
  EXPECT_FALSE(subject.HasObservers());
}

}  // namespace
