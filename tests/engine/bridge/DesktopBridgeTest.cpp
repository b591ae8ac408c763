#include "engine/bridge/DesktopBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/bridge/BridgeError.h"
#include "engine/bridge/HapticActivityStandIn.h"
#include "engine/bridge/JavaClass.h"
#include "engine/bridge/ScreenPropertiesActivityStandIn.h"
#include "support/TestWorld.h"

namespace {

using namespace engine::bridge;

struct FakeRumble final : RumbleDevice {
  struct Pulse {
    float strength;
    int milliseconds;
  };
  bool connected = true;
  std::vector<Pulse> pulses;
  int stops = 0;

  bool Connected() override { return connected; }
  void Rumble(float strength, int milliseconds) override { pulses.push_back({strength, milliseconds}); }
  void Stop() override { ++stops; }
};

const std::string kHaptic(HapticActivityStandIn::kClassName);
const std::string kScreen(ScreenPropertiesActivityStandIn::kClassName);

class DesktopBridgeTest : public testing::Test {
 protected:
  void Register(DesktopBridgeOptions options) {
    // Replaces whatever rumble the caller passed, so the pulses a test checks come from the
    // fixture's own fake.
    options.rumble = rumble;
    DesktopBridge::Register(bridge, input, options);
  }
  // Dereferences the lookup without a check, so Register must have run first.
  HapticActivityStandIn& Haptic() { return *bridge.FindClassAs<HapticActivityStandIn>(kHaptic); }

  test::TestWorld t;
  engine::Input& input = t.World().Module<engine::Input>();
  std::shared_ptr<FakeRumble> rumble = std::make_shared<FakeRumble>();
  JavaBridge bridge;
};

TEST_F(DesktopBridgeTest, HapticCallsRumbleAndAreRecordedWithTheirArguments) {
  Register({});
  JavaObject activity = JavaClass(bridge, kHaptic).CallStaticObject("Instance");
  EXPECT_TRUE(activity.Call<bool>("hapticSupported"));
  activity.Call("vibrate", 80, 255);
  activity.Call("vibrate", 20, 51);
  activity.Call("hapticCancel");

  const std::vector<JavaCall> expected = {
      {kHaptic, "Instance", {}, true},        {kHaptic, "hapticSupported", {}, false},
      {kHaptic, "vibrate", {80, 255}, false}, {kHaptic, "vibrate", {20, 51}, false},
      {kHaptic, "hapticCancel", {}, false},
  };
  EXPECT_EQ(Haptic().Calls(), expected);
  ASSERT_EQ(rumble->pulses.size(), 2u);
  // Amplitudes are scaled from 0..255 to 0..1: 255 gives 1.0, and 51 / 255 gives 0.2. Durations
  // pass through in milliseconds.
  EXPECT_FLOAT_EQ(rumble->pulses[0].strength, 1.0f);
  EXPECT_EQ(rumble->pulses[0].milliseconds, 80);
  EXPECT_FLOAT_EQ(rumble->pulses[1].strength, 0.2f);
  EXPECT_EQ(rumble->pulses[1].milliseconds, 20);
  EXPECT_EQ(rumble->stops, 1);
}

TEST_F(DesktopBridgeTest, HapticSupportComesFromAConnectedPadOrTheSetting) {
  struct Case {
    bool connected, setting, supported;
  };
  // Either source alone is enough: a connected pad with the setting off, or the setting with no
  // pad.
  for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
    SCOPED_TRACE(testing::Message() << "connected " << c.connected << " setting " << c.setting);
    // Each case needs its own bridge, because a class name can't be registered twice on one.
    JavaBridge fresh;
    rumble->connected = c.connected;
    DesktopBridge::Register(fresh, input, {.rumble = rumble, .reportHapticSupport = c.setting});
    JavaObject activity = JavaClass(fresh, kHaptic).CallStaticObject("Instance");
    EXPECT_EQ(activity.Call<bool>("hapticSupported"), c.supported);
  }
}

TEST_F(DesktopBridgeTest, StandInsOfferOnlyThePhoneClassesMethods) {
  Register({});
  JavaObject haptic = JavaClass(bridge, kHaptic).CallStaticObject("Instance");
  // Arguments must match in type and number: floats are not converted to the ints vibrate takes,
  // and one argument is not enough. The class also can't be constructed, and an instance method
  // can't be called as a static one.
  EXPECT_THROW(haptic.Call("vibrate", 80.0f, 255.0f), BridgeError);
  EXPECT_THROW(haptic.Call("vibrate", 80), BridgeError);
  EXPECT_THROW(haptic.Call("buzz"), BridgeError);
  EXPECT_THROW(JavaClass(bridge, kHaptic).New(), BridgeError);
  EXPECT_THROW(JavaClass(bridge, kScreen).CallStatic<int>("getScreenWidth"), BridgeError);
  EXPECT_TRUE(rumble->pulses.empty());
}

TEST_F(DesktopBridgeTest, ScreenAnswersDensityAndTheInputScreenAtEachCall) {
  Register({});
  input.SetScreen({.width = 1440, .height = 2560, .dpi = 420.0f});
  JavaClass cls(bridge, kScreen);
  JavaObject screen = cls.CallStaticObject("Instance");
  EXPECT_EQ(cls.CallStaticObject("Instance").Instance(), screen.Instance());  // the same object every time
  // The scale is dpi over 160: 420 / 160 = 2.625, and further down 80 / 160 = 0.5.
  EXPECT_FLOAT_EQ(screen.Call<float>("getScreenScaleFactor"), 2.625f);
  EXPECT_EQ(screen.Call<int>("getScreenWidth"), 1440);
  EXPECT_EQ(screen.Call<int>("getScreenHeight"), 2560);

  input.SetScreen({.width = 800, .height = 600, .dpi = 80.0f});
  EXPECT_FLOAT_EQ(screen.Call<float>("getScreenScaleFactor"), 0.5f);
  EXPECT_EQ(screen.Call<int>("getScreenWidth"), 800);

  const auto& calls = bridge.FindClassAs<ScreenPropertiesActivityStandIn>(kScreen)->Calls();
  // Two Instance calls, then scale, width and height, then scale and width again. Index 2 is
  // therefore the first call made on the object.
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[2].method, "getScreenScaleFactor");
  EXPECT_FALSE(calls[2].isStatic);
}

}  // namespace
