/*
 * Checks which vibrations HapticAndroid sends to Java, and when, in a world that moves on in steps
 * of 1 ms. A request that is let through is recorded by the bridge as a "vibrate" call with its
 * length and amplitude, and starts a cooldown of that length plus a fixed extra. Requests made
 * before it ends are dropped, not queued. The constructor already talks to Java, so a bridge scope
 * with the activity class registered must be in place before a HapticAndroid is made.
 */
#include "feedback/haptics/HapticAndroid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HapticFixture.h"
#include "engine/bridge/BridgeError.h"

namespace haptictest {
namespace {

using Tervalo::Native::HapticAndroid;
using Tervalo::Native::HapticImpactType;
using Tervalo::Native::HapticNotificationType;

struct KindCase {
  std::string name;
  std::function<void(HapticAndroid&)> play;
  int milliSeconds;
  int amplitude;
  // The vibration's own length plus the cooldown: Success gives 100 + 45 = 145, Light gives 20 +
  // 45 = 65.
  int acceptsNextAfter;  // ms, with the default cooldown of 45 ms
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class HapticKind : public HapticFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(HapticKind, VibratesWithItsProfileThenDropsRequestsUntilItsCooldownEnds) {
  const KindCase& c = GetParam();
  HapticAndroid haptics(timers);
  c.play(haptics);
  ASSERT_EQ(CallsOf("vibrate"), (std::vector<std::vector<JavaArg>>{{c.milliSeconds, c.amplitude}}));
  // Stops one millisecond short of the end, at 64 ms for Light. The request dropped here must not
  // start the cooldown again, or the one a millisecond later would be dropped too.
  Millis(c.acceptsNextAfter - 1);
  c.play(haptics);
  EXPECT_EQ(CallsOf("vibrate").size(), 1u);
  Millis(1);
  c.play(haptics);
  EXPECT_EQ(CallsOf("vibrate").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    DefaultTables, HapticKind,
    ::testing::Values(
        KindCase{"Success", [](HapticAndroid& h) { h.HapticNotification(HapticNotificationType::Success); },
                 100, 120, 145},
        KindCase{"Warning", [](HapticAndroid& h) { h.HapticNotification(HapticNotificationType::Warning); },
                 120, 200, 165},
        KindCase{"Error", [](HapticAndroid& h) { h.HapticNotification(HapticNotificationType::Error); }, 180,
                 220, 225},
        KindCase{"Light", [](HapticAndroid& h) { h.HapticImpact(HapticImpactType::Light); }, 20, 40, 65},
        KindCase{"Medium", [](HapticAndroid& h) { h.HapticImpact(HapticImpactType::Medium); }, 40, 120, 85},
        KindCase{"Heavy", [](HapticAndroid& h) { h.HapticImpact(HapticImpactType::Heavy); }, 80, 255, 125},
        KindCase{"Selection", [](HapticAndroid& h) { h.HapticSelection(); }, 10, 5, 55}),
    [](const auto& info) { return info.param.name; });

TEST_F(HapticFixture, EveryKindSharesOneCooldown) {
  HapticAndroid haptics(timers);
  haptics.HapticImpact(HapticImpactType::Heavy);
  // Heavy blocks until 80 + 45 = 125 ms, so at 50 ms the three requests below are dropped,
  // whatever their kind.
  Millis(50);
  haptics.HapticImpact(HapticImpactType::Heavy);
  haptics.HapticNotification(HapticNotificationType::Success);
  haptics.HapticSelection();
  EXPECT_EQ(CallsOf("vibrate"), (std::vector<std::vector<JavaArg>>{{80, 255}}));
  Millis(150);  // 200 ms after the first
  // The list gains this selection alone, so the requests dropped earlier are not played late.
  haptics.HapticSelection();
  EXPECT_EQ(CallsOf("vibrate"), (std::vector<std::vector<JavaArg>>{{80, 255}, {10, 5}}));
}

TEST_F(HapticFixture, CancelReachesJavaDuringTheCooldownAndLeavesItRunning) {
  HapticAndroid haptics(timers);
  haptics.HapticImpact(HapticImpactType::Heavy);
  Millis(10);
  // Cancel is not held back by the cooldown, and it does not shorten it either: the next impact is
  // accepted at 125 ms, as if there had been no cancel.
  haptics.HapticCancel();
  EXPECT_EQ(CallsOf("hapticCancel").size(), 1u);
  Millis(100);
  haptics.HapticImpact(HapticImpactType::Light);  // 110 ms: still cooling down
  Millis(15);
  haptics.HapticImpact(HapticImpactType::Light);  // 125 ms: the Heavy's own end
  EXPECT_EQ(CallsOf("vibrate"), (std::vector<std::vector<JavaArg>>{{80, 255}, {20, 40}}));
}

TEST_F(HapticFixture, GivenProfilesAndCooldownReplaceTheDefaults) {
  // The 10 is the cooldown in ms. Each nullopt keeps a default profile, and the last argument
  // replaces Heavy's, so Heavy now blocks for 30 + 10 = 40 ms while Medium still plays its default
  // 40 ms at 120.
  HapticAndroid haptics(timers, 10, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                        Tervalo::Native::HapticProfile{30, 99});
  haptics.HapticImpact(HapticImpactType::Heavy);
  Millis(40);
  haptics.HapticImpact(HapticImpactType::Medium);
  EXPECT_EQ(CallsOf("vibrate"), (std::vector<std::vector<JavaArg>>{{30, 99}, {40, 120}}));
}

TEST_F(HapticFixture, CooldownCountsRealTimeSoAPausedGameDoesNotBlockHaptics) {
  HapticAndroid haptics(timers);
  // At scale zero game time stands still, so a cooldown counted in game time would never end and
  // the second Heavy would be dropped.
  t.World().GetTime().SetTimeScale(0.0f);
  haptics.HapticImpact(HapticImpactType::Heavy);
  Millis(125);
  haptics.HapticImpact(HapticImpactType::Heavy);
  EXPECT_EQ(CallsOf("vibrate").size(), 2u);
}

TEST_F(HapticFixture, ACooldownEndsWithItsHapticAndroid) {
  {
    // The inner block ends this object while the timers live on, so its pending cooldown has to be
    // withdrawn when it is destroyed.
    HapticAndroid haptics(timers);
    haptics.HapticSelection();
    EXPECT_EQ(timers.PendingCount(), 1u);
  }
  EXPECT_EQ(timers.PendingCount(), 0u);
  Millis(100);  // nothing may touch the gone object
}

TEST_F(HapticFixture, SupportIsAskedOnceAndTheActivityIsFetchedOncePerBridge) {
  // A bridge of its own, so that no earlier test of this process has fetched the activity from it.
  HapticAndroid first(timers);
  HapticAndroid second(timers);
  std::vector<std::string> methods;
  for (const JavaCall& c : bridge.Calls()) methods.push_back((c.isStatic ? "static " : "") + c.method);
  // Two objects share one "Instance" call, but each asks for support itself while it is being
  // built.
  EXPECT_EQ(methods, (std::vector<std::string>{"static Instance", "hapticSupported", "hapticSupported"}));
  EXPECT_TRUE(first.HapticSupported());

  engine::bridge::JavaBridge other;
  other.SetRecording(true);
  other.Register(std::string(HapticAndroid::kClassName),
                 std::make_shared<engine::bridge::HapticActivityStandIn>(nullptr, false));
  // While this scope lives, "other" is the process's bridge. An activity kept for the whole
  // process and not per bridge would still answer true from the fixture's bridge.
  engine::bridge::JavaBridgeScope otherScope(other);
  HapticAndroid onOther(timers);
  EXPECT_FALSE(onOther.HapticSupported());
  // One call for the activity and one for support: HapticSupported() above answered from the value
  // kept at construction.
  ASSERT_EQ(other.Calls().size(), 2u);
  EXPECT_EQ(other.Calls()[0].method, "Instance");
}

TEST(HapticAndroidBridge, AMissingJavaClassIsTheBridgesError) {
  test::TestWorld t;
  engine::bridge::JavaBridge empty;
  engine::bridge::JavaBridgeScope scope(empty);
  // The activity is fetched in the constructor, so with no class registered the error comes there
  // and not at the first vibration.
  EXPECT_THROW(HapticAndroid{t.World().Module<engine::reactive::Timers>()}, engine::bridge::BridgeError);
}

}  // namespace
}  // namespace haptictest
