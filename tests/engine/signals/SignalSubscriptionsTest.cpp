/*
 * Checks that a set of subscriptions ends them all when it is cleared or destroyed, and that they
 * can be made again afterwards. One test drives the set through a component's enable and disable
 * calls, the other through a plain block scope. In both, the bus is declared first and so outlives
 * the set, which still has to reach it to unsubscribe.
 */
#include "engine/signals/SignalSubscriptions.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/TestWorld.h"

namespace {

struct Started {};
struct Failed {};

// Holds its subscriptions while enabled, the way the level's components do.
class Listener final : public engine::Behaviour {
 public:
  engine::signals::SignalBus* bus = nullptr;
  int started = 0, failed = 0;
  void OnStarted() { ++started; }
  void OnFailed() { ++failed; }

 protected:
  void OnEnable() override {
    signals_.Subscribe<Started, &Listener::OnStarted>(*bus, this);
    signals_.Subscribe<Failed, &Listener::OnFailed>(*bus, this);
  }
  void OnDisable() override { signals_.Clear(); }

 private:
  engine::signals::SignalSubscriptions signals_;
};

TEST(SignalSubscriptionsTest, EnableAndDisableHoldAndEndEverySubscriptionOfTheSet) {
  engine::signals::SignalBus bus;  // outlives the world, whose teardown disables the listener
  test::TestWorld t;
  bus.DeclareSignal<Started>(engine::signals::SubscriberPolicy::Optional);
  bus.DeclareSignal<Failed>(engine::signals::SubscriberPolicy::Optional);
  // Dormant, so that bus can be assigned before OnEnable dereferences it; Awaken then enables the
  // listener.
  engine::GameObject& go = t.World().CreateObject("Listener", {.dormant = true});
  auto& listener = go.AddComponent<Listener>();
  listener.bus = &bus;
  t.World().Awaken(go);
  bus.Fire<Started>();
  bus.Fire<Failed>();
  EXPECT_EQ(bus.SubscriberCount<Started>() + bus.SubscriberCount<Failed>(), 2u);

  for (int round = 0; round < 2; ++round) {  // re-enabling does not subscribe twice
    listener.SetEnabled(false);
    EXPECT_EQ(bus.SubscriberCount<Started>() + bus.SubscriberCount<Failed>(), 0u);
    bus.Fire<Started>();
    listener.SetEnabled(true);
  }
  bus.Fire<Started>();
  // One fire before the loop and one after it. The two inside fall while the listener is disabled.
  EXPECT_EQ(listener.started, 2);
  EXPECT_EQ(listener.failed, 1);
}

TEST(SignalSubscriptionsTest, TheSetEndsItsSubscriptionsWhenItGoes) {
  engine::signals::SignalBus bus;
  bus.DeclareSignal<Started>(engine::signals::SubscriberPolicy::Optional);
  struct Plain {
    int heard = 0;
    void On() { ++heard; }
  } plain;
  {
    engine::signals::SignalSubscriptions set;
    set.Subscribe<Started, &Plain::On>(bus, &plain);
    EXPECT_EQ(set.Count(), 1u);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_THROW((set.Subscribe<Started, &Plain::On>(bus, &plain)), std::logic_error) << "twice";
    bus.Fire<Started>();
  }
  EXPECT_EQ(bus.SubscriberCount<Started>(), 0u);
  bus.Fire<Started>();
  // Only the fire inside the block counts: the refused second subscription added nothing, and the
  // set's end removed the first.
  EXPECT_EQ(plain.heard, 1);
}

}  // namespace
