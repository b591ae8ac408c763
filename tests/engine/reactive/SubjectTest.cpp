/*
 * Pushes values through a Subject and records who hears them, in which order and until when. The
 * harder cases change the subject from inside a delivery: subscribing, disposing, or destroying
 * the subject itself. Completion and the operators Where, Select, Take and First are checked for
 * ending their subscriptions and releasing the source.
 */
#include "engine/reactive/Subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::reactive::Subject;
using engine::reactive::Subscription;

std::string Label(const char* tag, int value) {
  std::string label = tag;
  label += std::to_string(value);
  return label;
}

TEST(SubjectTest, DeliversInSubscriptionOrderUntilDisposed) {
  Subject<int> subject;
  std::vector<std::string> seen;
  // Declared outside the block so that it outlives `a`, whose handle ends its subscription at the
  // closing brace. That is why 2 reaches `b` alone.
  Subscription b;
  {
    Subscription a = subject.Subscribe([&](int v) { seen.push_back(Label("a", v)); });
    b = subject.Subscribe([&](int v) { seen.push_back(Label("b", v)); });
    subject.OnNext(1);
  }
  subject.OnNext(2);
  b.Dispose();
  subject.OnNext(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "b2"}));
  EXPECT_FALSE(subject.HasObservers());
}

TEST(SubjectTest, ChangesDuringADeliveryApplyFromTheNextOne) {
  Subject<int> subject;
  std::vector<std::string> seen;
  Subscription later;
  Subscription added;
  Subscription first = subject.Subscribe([&](int v) {
    seen.push_back(Label("first", v));
    // Changes the list during the first delivery alone; without the guard each value would add
    // another subscriber.
    if (v != 1) return;
    // Takes effect within the running delivery: `later` has not had its turn yet and never hears
    // 1. The subscriber added next has to wait for 2.
    later.Dispose();
    added = subject.Subscribe([&](int w) { seen.push_back(Label("added", w)); });
  });
  later = subject.Subscribe([&](int v) { seen.push_back(Label("later", v)); });
  // Declared before it is assigned, so the callback can capture it by reference and dispose it
  // while it runs.
  Subscription self;
  self = subject.Subscribe([&](int v) {
    seen.push_back(Label("self", v));
    self.Dispose();
  });

  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"first1", "self1", "first2", "added2"}));
}

TEST(SubjectTest, ASubscriberMayDestroyTheSubjectWhileItDelivers) {
  auto subject = std::make_unique<Subject<int>>();
  int heard = 0;
  // Destroys the subject while OnNext is still on the stack, so the delivery must not depend on
  // the subject staying alive; `b` still hears the value.
  Subscription a = subject->Subscribe([&](int) { subject.reset(); });
  Subscription b = subject->Subscribe([&](int) { ++heard; });
  subject->OnNext(1);
  EXPECT_EQ(heard, 1) << "the delivery that was running completes";
  EXPECT_FALSE(a.IsActive()) << "the subject's subscriptions end with it";
  a.Dispose();  // harmless now
}

TEST(SubjectTest, CompletionEndsEverySubscriptionAndTellsLateSubscribersAtOnce) {
  Subject<int> subject;
  int completions = 0;
  std::vector<int> seen;
  Subscription s = subject.Subscribe([&](int v) { seen.push_back(v); }, [&] { ++completions; });
  subject.OnNext(1);
  subject.OnCompleted();
  subject.OnNext(2);
  EXPECT_FALSE(s.IsActive());
  // Subscribing after completion calls the completion callback straight away, which brings the
  // count to 2, and returns a handle that is already inactive.
  Subscription late = subject.Subscribe([&](int v) { seen.push_back(v); }, [&] { ++completions; });
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(late.IsActive());
}

TEST(SubjectTest, OperatorsFilterMapAndStopAfterTheCount) {
  Subject<int> subject;
  std::vector<std::string> seen;
  int completions = 0;
  Subscription s = subject.Where([](int v) { return v % 2 == 0; })
                       .Select([](int v) { return Label("x", v * 10); })
                       .Take(2)
                       .Subscribe([&](const std::string& v) { seen.push_back(v); }, [&] { ++completions; });
  // 2 and 4 pass the filter and become x20 and x40, which fills Take(2) and completes the chain,
  // so 6 is not delivered although it is even.
  for (int v = 1; v <= 6; ++v) subject.OnNext(v);
  EXPECT_EQ(seen, (std::vector<std::string>{"x20", "x40"}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(subject.HasObservers()) << "the chain let go of its source";

  std::optional<int> first;
  auto chain = subject.First();  // kept and subscribed later: the chain holds no temporaries
  Subscription f = chain.Subscribe([&](int v) { first = v; });
  subject.OnNext(7);
  subject.OnNext(8);
  EXPECT_EQ(first, 7);
  EXPECT_FALSE(subject.HasObservers());

  // A count of zero completes inside Subscribe without waiting for a value, raising the count from
  // 1 to 2.
  Subscription none = subject.Take(0).Subscribe([&](int) { ADD_FAILURE(); }, [&] { ++completions; });
  EXPECT_EQ(completions, 2);
}

}  // namespace
