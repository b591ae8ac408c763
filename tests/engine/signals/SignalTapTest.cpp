// The bus's tap: every fire on every bus, in firing order, before the subscribers; unset, nothing.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "engine/signals/SignalBus.h"

namespace {

using engine::signals::SignalBus;
using engine::signals::SignalTap;

struct Outer {
  int value = 0;
};
struct Inner {};

struct Seen {
  std::vector<std::type_index> types;
  std::vector<int> values;
  // The record arrives as an untyped pointer, so it may be cast only after the type matches Outer.
  // Anything else is noted as -1, which keeps values in step with types.
  static void Record(void* self, const std::type_info& type, const void* record) {
    auto& seen = *static_cast<Seen*>(self);
    seen.types.emplace_back(type);
    seen.values.push_back(type == typeid(Outer) ? static_cast<const Outer*>(record)->value : -1);
  }
};

class SignalTapTest : public ::testing::Test {
 protected:
  // The tap is static and shared by all buses; left set, it would point into a destroyed Seen when
  // the next test fires.
  ~SignalTapTest() override { SignalBus::SetTap({}); }
  SignalBus project;
  SignalBus scene{&project};
  Seen seen;
};

TEST_F(SignalTapTest, SeesEveryFireOfEveryBusInFiringOrderBeforeTheSubscribers) {
  project.DeclareSignal<Outer>(engine::signals::SubscriberPolicy::Optional);
  scene.DeclareSignal<Inner>(engine::signals::SubscriberPolicy::Optional);
  std::vector<std::string> order;
  // Outer is declared on project only, yet scene, built on top of it, can connect to it and fire
  // it.
  auto outer = scene.Connect<Outer>([&](const Outer& o) {
    order.push_back("outer " + std::to_string(o.value) + " after " + std::to_string(seen.types.size()));
    if (o.value == 1) scene.Fire<Inner>();  // a nested fire is seen when it happens
  });
  SignalBus::SetTap({&Seen::Record, &seen});
  scene.Fire(Outer{1});
  project.Fire(Outer{2});
  scene.Fire<Inner>();  // no subscriber: seen all the same
  ASSERT_EQ(seen.types.size(), 4u);
  EXPECT_EQ(seen.types,
            (std::vector<std::type_index>{typeid(Outer), typeid(Inner), typeid(Outer), typeid(Inner)}));
  EXPECT_EQ(seen.values, (std::vector<int>{1, -1, 2, -1}));
  // Outer 1 is recorded first, so its subscriber counts 1; the nested Inner makes 2 and Outer 2
  // makes 3.
  EXPECT_EQ(order, (std::vector<std::string>{"outer 1 after 1", "outer 2 after 3"}));
}

TEST_F(SignalTapTest, RemovedItSeesNothingAndAnUndeclaredFireStillThrowsUnseen) {
  project.DeclareSignal<Outer>(engine::signals::SubscriberPolicy::Optional);
  SignalBus::SetTap({&Seen::Record, &seen});
  EXPECT_THROW(project.Fire<Inner>(), std::logic_error);
  SignalBus::SetTap({});
  project.Fire(Outer{3});
  // Covers both fires: the undeclared one threw before reaching the tap, and the declared one came
  // after its removal.
  EXPECT_TRUE(seen.types.empty());
  EXPECT_EQ(SignalBus::Tap().seen, nullptr);
}

}  // namespace
