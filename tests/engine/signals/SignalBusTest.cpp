/*
 * Checks how SignalBus delivers typed records to handlers and how subscriptions begin and end.
 * Listener components and lambdas append what they hear to one shared list of strings, so a single
 * comparison covers both who was called and in what order. The fixture declares three signals
 * before each test, since an undeclared one cannot be used. Later tests change the subscriptions
 * while a fire is running, put a second bus below the first, and destroy listeners or connections
 * that are still subscribed.
 */
#include "engine/signals/SignalBus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/TestWorld.h"

namespace game {
// The signal types live in a named namespace because the tests look for qualified names such as
// game::Ping in warnings and exceptions.
struct Ping {};
struct Progress {
  float value = 0.0f;
};
// The default values matter: a fire without an argument delivers a record made from them.
struct Popup {
  std::string message;
  int animation = 0;
  float position[3] = {};
};
// A nested type the fixture does not declare. It serves as the undeclared signal and shows that
// messages spell out the whole nested name.
struct Holder {
  struct Nested {};
};
}  // namespace game

namespace {

using engine::LogLevel;
using engine::signals::SignalBus;
using engine::signals::SignalConnection;
using engine::signals::SubscriberPolicy;
using game::Ping;
using game::Popup;
using game::Progress;

// A component that records what it hears as "<name>:<what>".
class Listener : public engine::Component {
 public:
  // Must be set before the first signal arrives, as the handlers do not check it; MakeListener
  // does so.
  std::vector<std::string>* calls = nullptr;
  std::string name;
  std::function<void()> onPing;  // extra work done inside the handler

  // Records the call before doing the extra work, so that calls caused by a nested fire appear
  // after the one that caused them.
  void OnPing() {
    calls->push_back(name + ":ping");
    if (onPing) onPing();
  }
  // std::to_string writes six decimals, so 0.5 becomes "0.500000" and its first four characters
  // are "0.50".
  void OnProgress(const Progress& p) { calls->push_back(name + ":" + std::to_string(p.value).substr(0, 4)); }
};

class SignalBusTest : public ::testing::Test {
 protected:
  SignalBusTest() {
    // Declared without a policy, which makes a subscriber required: firing it with nobody
    // listening logs a warning.
    bus.DeclareSignal<Ping>();
    bus.DeclareSignal<Progress>(SubscriberPolicy::Optional);
    bus.DeclareSignal<Popup>(SubscriberPolicy::Optional);
  }

  Listener& MakeListener(const std::string& name) {
    auto& l = t.Create(name).AddComponent<Listener>();
    l.calls = &calls;
    l.name = name;
    return l;
  }

  // Members are destroyed in reverse order, so the list outlives the world whose listeners point
  // at it, and the bus goes first.
  std::vector<std::string> calls;
  test::TestWorld t;
  SignalBus bus;
};

TEST_F(SignalBusTest, CallsSubscribersInSubscriptionOrderWithTheFiredRecord) {
  Listener& a = MakeListener("a");
  Listener& b = MakeListener("b");
  // b subscribes before a although it was created later, so the expected order can only come from
  // the subscriptions.
  bus.Subscribe<Progress>(&b, &Listener::OnProgress);
  // The connection has to be kept in a variable; letting it go would end the subscription.
  SignalConnection lambda = bus.Connect<Progress>(
      [&](const Progress& p) { calls.push_back("fn:" + std::to_string(p.value).substr(0, 4)); });
  bus.Subscribe<Progress>(&a, &Listener::OnProgress);

  bus.Fire(Progress{0.5f});
  bus.Fire(Progress{0.5f});  // an absolute value each time, never accumulated
  EXPECT_EQ(calls, (std::vector<std::string>{"b:0.50", "fn:0.50", "a:0.50", "b:0.50", "fn:0.50", "a:0.50"}));
}

TEST_F(SignalBusTest, AMethodNamedAtCompileTimeIsTheSameHandlerAsItsMemberPointer) {
  Listener& a = MakeListener("a");
  Listener& b = MakeListener("b");
  bus.Subscribe<Progress, &Listener::OnProgress>(&a);
  bus.Subscribe<Progress>(&b, &Listener::OnProgress);
  bus.Subscribe<Ping, &Listener::OnPing>(&a);
  bus.Fire(Progress{0.25f});
  bus.Fire<Ping>();
  EXPECT_EQ(calls, (std::vector<std::string>{"a:0.25", "b:0.25", "a:ping"}));

  // Each listener is subscribed again in the other form than before. Both forms count as the same
  // handler, so the second subscription is refused.
  EXPECT_THROW(bus.Subscribe<Progress>(&a, &Listener::OnProgress), std::logic_error);
  // The extra parentheses keep the macro from splitting the template arguments at their comma.
  EXPECT_THROW((bus.Subscribe<Progress, &Listener::OnProgress>(&b)), std::logic_error);
  // Also removes a handler by the form it was not added with.
  bus.Unsubscribe<Progress>(&a, &Listener::OnProgress);
  EXPECT_TRUE((bus.TryUnsubscribe<Progress, &Listener::OnProgress>(&b)));
  EXPECT_FALSE((bus.TryUnsubscribe<Progress, &Listener::OnProgress>(&b)));
  EXPECT_THROW((bus.Unsubscribe<Progress, &Listener::OnProgress>(&a)), std::logic_error);
  EXPECT_EQ(bus.SubscriberCount<Progress>(), 0u);

  // The only handler, unsubscribing itself while it runs, is gone for the next fire.
  calls.clear();
  a.onPing = [&] { bus.Unsubscribe<Ping, &Listener::OnPing>(&a); };
  bus.Fire<Ping>();
  bus.Fire<Ping>();
  EXPECT_EQ(calls, (std::vector<std::string>{"a:ping"}));
  // The first fire still found the handler, even though it left while running, and so logged
  // nothing.
  EXPECT_EQ(t.Log().Count(LogLevel::Warning), 1) << "the second fire found nobody";
}

TEST_F(SignalBusTest, ADefaultFireDeliversAFreshZeroRecordAndNoArgumentHandlersHearIt) {
  std::vector<Popup> seen;
  SignalConnection c = bus.Connect<Popup>([&](const Popup& p) { seen.push_back(p); });
  int plain = 0;
  // Takes no parameter although the signal carries data; such a handler is called all the same.
  SignalConnection d = bus.Connect<Popup>([&] { ++plain; });

  // Fills the fields with values other than zero, so anything left over from this record would
  // show in the next one.
  bus.Fire(Popup{"+5", 2, {1, 2, 3}});
  bus.Fire<Popup>();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].message, "+5");
  EXPECT_EQ(seen[0].animation, 2);
  EXPECT_EQ(seen[1].message, "");
  EXPECT_EQ(seen[1].animation, 0) << "fields a firer does not set arrive at zero (the first enumerator)";
  EXPECT_EQ(seen[1].position[2], 0.0f);
  EXPECT_EQ(plain, 2);
}

// ---- changes during a fire

TEST_F(SignalBusTest, AHandlerUnsubscribedDuringAFireIsNotCalledLaterInThatFire) {
  Listener& a = MakeListener("a");
  Listener& b = MakeListener("b");
  // The handler runs again in the second fire, when b is already gone. Unsubscribe would throw
  // there, so the tolerant form is used.
  a.onPing = [&] { bus.TryUnsubscribe<Ping>(&b, &Listener::OnPing); };
  // a has to come before b: only then is b removed while its turn in the running fire is still
  // ahead.
  bus.Subscribe<Ping>(&a, &Listener::OnPing);
  bus.Subscribe<Ping>(&b, &Listener::OnPing);

  bus.Fire<Ping>();
  bus.Fire<Ping>();
  EXPECT_EQ(calls, (std::vector<std::string>{"a:ping", "a:ping"}));
}

TEST_F(SignalBusTest, AHandlerMayUnsubscribeItselfAndTheOthersStillRun) {
  Listener& a = MakeListener("a");
  Listener& b = MakeListener("b");
  a.onPing = [&] { bus.Unsubscribe<Ping>(&a, &Listener::OnPing); };
  bus.Subscribe<Ping>(&a, &Listener::OnPing);
  bus.Subscribe<Ping>(&b, &Listener::OnPing);

  bus.Fire<Ping>();
  bus.Fire<Ping>();
  // Removing the entry that is being called must not make the loop skip b, its neighbour.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:ping", "b:ping", "b:ping"}));
  EXPECT_EQ(bus.SubscriberCount<Ping>(), 1u);
}

TEST_F(SignalBusTest, AHandlerSubscribedDuringAFireIsFirstCalledByTheNextFire) {
  Listener& a = MakeListener("a");
  Listener& late = MakeListener("late");
  bool subscribed = false;
  a.onPing = [&] {
    // The flag lets only the first ping subscribe, because subscribing the same handler twice
    // throws.
    if (!std::exchange(subscribed, true)) bus.Subscribe<Ping>(&late, &Listener::OnPing);
  };
  bus.Subscribe<Ping>(&a, &Listener::OnPing);

  bus.Fire<Ping>();
  EXPECT_EQ(calls, (std::vector<std::string>{"a:ping"}));
  bus.Fire<Ping>();
  // The first fire ignored the handler added in its middle; from the second on it is called in its
  // place at the end.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:ping", "a:ping", "late:ping"}));
}

TEST_F(SignalBusTest, ANestedFireRunsCompletelyBeforeTheOuterFireGoesOn) {
  Listener& a = MakeListener("a");
  Listener& b = MakeListener("b");
  int depth = 0;
  a.onPing = [&] {
    // Only the outermost call fires again. The nested call finds depth at 1 and stops, which keeps
    // the recursion one level deep.
    if (depth++ == 0) bus.Fire<Ping>();
  };
  bus.Subscribe<Ping>(&a, &Listener::OnPing);
  bus.Subscribe<Ping>(&b, &Listener::OnPing);
  // A lambda handler that grows the list while it runs: its storage must stay put.
  std::vector<SignalConnection> grown;
  // The loop adds 16 subscribers while this closure is running, and the line after it still uses
  // the captures. If the closure were moved or freed as the list grows, that access would fail.
  // The added handlers are empty, so they leave no trace in the call list.
  SignalConnection grower = bus.Connect<Ping>([&] {
    for (int i = 0; i < 16; ++i) grown.push_back(bus.Connect<Ping>([] {}));
    calls.push_back("grower");
  });

  bus.Fire<Ping>();
  // The outer fire calls a, whose nested fire runs a, b and grower to the end; then the outer one
  // goes on with b and grower.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:ping", "a:ping", "b:ping", "grower", "b:ping", "grower"}));
}

// ---- declarations and their errors

TEST_F(SignalBusTest, OnlyARequiredSignalFiredWithNobodyListeningIsReported) {
  struct Case {
    const char* label;
    std::function<void()> fire;
    bool reported;
  };
  Listener& a = MakeListener("a");
  // The order of the cases matters: the third subscribes a, and the fourth removes that same
  // subscription.
  const Case cases[] = {
      {"required, nobody", [&] { bus.Fire<Ping>(); }, true},
      {"optional, nobody", [&] { bus.Fire<Progress>(); }, false},
      {"required, a subscriber",
       [&] {
         bus.Subscribe<Ping>(&a, &Listener::OnPing);
         bus.Fire<Ping>();
       },
       false},
      {"required, the last subscriber left",
       [&] {
         bus.Unsubscribe<Ping>(&a, &Listener::OnPing);
         bus.Fire<Ping>();
       },
       true},
  };
  for (const Case& c : cases) {
    // Without this, a warning from an earlier case would be counted again.
    t.Log().Clear();
    c.fire();
    EXPECT_EQ(t.Log().Contains(LogLevel::Warning, "game::Ping"), c.reported) << c.label;
    EXPECT_EQ(t.Log().Count(LogLevel::Warning), c.reported ? 1 : 0) << c.label;
  }
}

TEST_F(SignalBusTest, UsingAnUndeclaredSignalThrowsNamingTheTypeAndTheFix) {
  Listener& a = MakeListener("a");
  using Nested = game::Holder::Nested;
  // Each label is also the wording the exception uses for that action, and the expected message is
  // put together from it.
  const std::pair<const char*, std::function<void()>> uses[] = {
      {"fire", [&] { bus.Fire<Nested>(); }},
      {"subscribe to", [&] { bus.Subscribe<Nested>(&a, &Listener::OnPing); }},
      {"unsubscribe from", [&] { bus.Unsubscribe<Nested>(&a, &Listener::OnPing); }},
      {"connect to", [&] { (void)bus.Connect<Nested>([] {}); }},
  };
  for (const auto& [action, use] : uses) {
    try {
      use();
      ADD_FAILURE() << action << " did not throw";
    } catch (const std::logic_error& e) {
      // The whole text is compared, since it names both the type and the call that declares it.
      EXPECT_EQ(std::string(e.what()),
                std::string("SignalBus: cannot ") + action +
                    " signal game::Holder::Nested: it is not declared; declare it first with "
                    "DeclareSignal<game::Holder::Nested>() in an installer of this container or a parent");
    }
  }
  EXPECT_FALSE(bus.TryUnsubscribe<Nested>(&a, &Listener::OnPing)) << "the tolerant form tolerates that too";
}

TEST_F(SignalBusTest, UnsubscribeOfAHandlerThatIsNotSubscribedThrowsWhileTryUnsubscribeDoesNot) {
  Listener& a = MakeListener("a");
  Listener& b = MakeListener("b");
  bus.Subscribe<Ping>(&a, &Listener::OnPing);
  // a is subscribed with the same method, so a match needs the same object as well as the same
  // method.
  EXPECT_FALSE(bus.TryUnsubscribe<Ping>(&b, &Listener::OnPing));
  // Here the signal is declared but has no subscriber at all, and the answer is again false
  // instead of an exception.
  EXPECT_FALSE(bus.TryUnsubscribe<Progress>(&a, &Listener::OnProgress));
  try {
    bus.Unsubscribe<Ping>(&b, &Listener::OnPing);
    ADD_FAILURE() << "no throw";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("game::Ping"), std::string::npos);
    // The message has to point to the tolerant alternative.
    EXPECT_NE(std::string(e.what()).find("use TryUnsubscribe"), std::string::npos);
  }
  EXPECT_TRUE(bus.TryUnsubscribe<Ping>(&a, &Listener::OnPing));
  EXPECT_FALSE(bus.TryUnsubscribe<Ping>(&a, &Listener::OnPing));
  bus.Fire<Ping>();
  EXPECT_TRUE(calls.empty());
}

TEST_F(SignalBusTest, DeclaringTwiceOrSubscribingTwiceThrows) {
  Listener& a = MakeListener("a");
  bus.Subscribe<Ping>(&a, &Listener::OnPing);
  // The refused attempt leaves the first subscription in place: the fire at the end reaches the
  // listener exactly once.
  EXPECT_THROW(bus.Subscribe<Ping>(&a, &Listener::OnPing), std::logic_error);
  // Asking for another policy does not turn a second declaration into an update.
  EXPECT_THROW(bus.DeclareSignal<Ping>(SubscriberPolicy::Optional), std::logic_error);
  // The child bus gets its parent as a pointer and looks up declarations there as well as in
  // itself.
  SignalBus child(&bus);
  EXPECT_THROW(child.DeclareSignal<Ping>(), std::logic_error) << "a parent's declaration counts";
  bus.Fire<Ping>();
  EXPECT_EQ(calls.size(), 1u);
}

// ---- scene buses and object lifetimes

TEST_F(SignalBusTest, ASceneBusSeesTheProjectSignalsAndItsOwnGoAwayWithIt) {
  Listener& project = MakeListener("project");
  Listener& scene = MakeListener("scene");
  bus.Subscribe<Ping>(&project, &Listener::OnPing);
  // Declared outside the block so that it lives longer than the bus it will be connected to.
  SignalConnection outliving;
  {
    SignalBus child(&bus);
    child.DeclareSignal<game::Holder::Nested>(SubscriberPolicy::Optional);
    child.Subscribe<Ping>(&scene, &Listener::OnPing);  // reaches the project's declaration
    // Fired on the child, Ping goes to the project's own list, so it reaches both listeners just
    // as the next fire on the parent does.
    child.Fire<Ping>();
    bus.Fire<Ping>();
    int nested = 0;
    outliving = child.Connect<game::Holder::Nested>([&] { ++nested; });
    child.Fire<game::Holder::Nested>();
    EXPECT_EQ(nested, 1);
    EXPECT_FALSE(bus.IsDeclared<game::Holder::Nested>()) << "the parent does not see its child's signals";
    // Ends the subscription by way of the child, although the declaration belongs to the parent.
    child.Unsubscribe<Ping>(&scene, &Listener::OnPing);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"project:ping", "scene:ping", "project:ping", "scene:ping"}));
  // The connection notices that its bus has been destroyed and reports itself as closed.
  EXPECT_FALSE(outliving.Connected());
  outliving.Disconnect();  // harmless once its bus is gone

  // A new child knows nothing of what the previous one declared, so the signal is unknown until it
  // is declared again.
  SignalBus next(&bus);
  EXPECT_FALSE(next.IsDeclared<game::Holder::Nested>());
  EXPECT_THROW(next.Fire<game::Holder::Nested>(), std::logic_error);
  next.DeclareSignal<game::Holder::Nested>();  // a reloaded scene declares it again
}

TEST_F(SignalBusTest, AHandlerOfADestroyedComponentIsDroppedUncalled) {
  Listener& gone = MakeListener("gone");
  bus.Subscribe<Ping>(&gone, &Listener::OnPing);
  // Destroys the component while the bus still holds its subscription.
  t.World().DestroyImmediate(gone.GetGameObject());  // forgot to unsubscribe
  Listener& reused = MakeListener("reused");         // may take the freed memory
  // If the new listener sits at the old address, comparing addresses alone would take it for the
  // subscribed one and return true.
  EXPECT_FALSE(bus.TryUnsubscribe<Ping>(&reused, &Listener::OnPing));

  bus.Fire<Ping>();
  EXPECT_TRUE(calls.empty());
  // A destroyed subscriber does not count as a listener, so the fire is reported as unheard.
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "game::Ping")) << "nobody heard a required signal";
  // The dead entry no longer counts as a subscriber either.
  EXPECT_EQ(bus.SubscriberCount<Ping>(), 0u);
}

TEST_F(SignalBusTest, AConnectionUnsubscribesWhenItGoesAwayOrIsDisconnected) {
  int heard = 0;
  SignalConnection kept;
  {
    SignalConnection scoped = bus.Connect<Ping>([&] { ++heard; });
    // Moving hands over the subscription. When scoped is destroyed at the end of the block it no
    // longer owns anything, so the handler stays.
    kept = std::move(scoped);
  }
  bus.Fire<Ping>();
  EXPECT_TRUE(kept.Connected());
  // Declared before it is connected so that the lambda can capture it by reference; it holds the
  // connection by the time the handler first runs.
  SignalConnection selfRemoving;
  selfRemoving = bus.Connect<Ping>([&] {
    ++heard;
    selfRemoving.Disconnect();
  });
  bus.Fire<Ping>();
  bus.Fire<Ping>();
  // The first fire reaches only kept, the second kept and the self-removing handler, the third
  // kept alone.
  EXPECT_EQ(heard, 1 + 2 + 1);
  kept.Disconnect();
  EXPECT_FALSE(kept.Connected());
  bus.Fire<Ping>();
  // Still 1 + 2 + 1, since the last fire found no handler left.
  EXPECT_EQ(heard, 4);
}

}  // namespace
