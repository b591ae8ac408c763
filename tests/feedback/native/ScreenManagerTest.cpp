#include "feedback/native/ScreenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/bridge/DesktopBridge.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaBridgeScope.h"
#include "engine/pointer/Input.h"
#include "feedback/native/ScreenAndroid.h"
#include "feedback/native/ScreenEditor.h"
#include "support/TestWorld.h"

namespace {

using Tervalo::Native::ScreenAndroid;
using Tervalo::Native::ScreenEditor;
using Tervalo::Native::ScreenManager;

// The desktop stand-in answers dots per inch / 160, so each density below reaches ScreenAndroid as
// the Java float in the comment.
class ScreenBridge : public ::testing::Test {
 protected:
  ScreenBridge() {
    bridge.SetRecording(true);
    engine::bridge::DesktopBridgeOptions options;
    options.gamepad = false;
    engine::bridge::DesktopBridge::Register(bridge, input, options);
  }
  // The order of these members matters: the input comes from the world, and the scope refers to
  // the bridge. They are destroyed in reverse, so the scope ends while its bridge still exists.
  test::TestWorld t;
  engine::Input& input = t.World().Module<engine::Input>();
  engine::bridge::JavaBridge bridge;
  engine::bridge::JavaBridgeScope scope{bridge};
};

struct ScaleCase {
  float dpi;
  int scale;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.dpi << " dpi"; }

class ScreenScale : public ScreenBridge, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScreenScale, ScaleFactorRoundsToNearestWithHalvesToEven) {
  input.SetScreen({720, 1280, GetParam().dpi});
  EXPECT_EQ(ScreenManager().GetScreenScaleFactor(), GetParam().scale);
}

// 2.5 going to 2 and 3.5 going to 4 together rule out rounding halves always up or always down.
// 0.5 gives 0, so the factor is not raised to at least 1.
INSTANTIATE_TEST_SUITE_P(Densities, ScreenScale,
                         ::testing::Values(ScaleCase{420, 3},    // 2.625
                                           ScaleCase{400, 2},    // 2.5
                                           ScaleCase{560, 4},    // 3.5
                                           ScaleCase{240, 2},    // 1.5
                                           ScaleCase{80, 0},     // 0.5
                                           ScaleCase{160, 1},    // 1
                                           ScaleCase{440, 3}));  // 2.75

TEST_F(ScreenBridge, SizeComesFromJavaThroughTheKeptActivity) {
  input.SetScreen({720, 1280, 320});
  ScreenManager screen;
  EXPECT_EQ(screen.GetScreenWidth(), 720);
  EXPECT_EQ(screen.GetScreenHeight(), 1280);
  input.SetScreen({1280, 720, 320});  // turned: asked again at each call
  EXPECT_EQ(screen.GetScreenWidth(), 1280);

  int instanceCalls = 0;
  for (const auto& call : bridge.Calls()) instanceCalls += call.method == "Instance" ? 1 : 0;
  // The size is asked for afresh, but the activity it is asked from is fetched once and kept.
  EXPECT_EQ(instanceCalls, 1);
}

TEST_F(ScreenBridge, EditorAnswersScaleOneAndTheEngineScreen) {
  input.SetScreen({600, 900, 480});
  ScreenManager screen(std::make_unique<ScreenEditor>(input));
  // 480 dpi would give 480 / 160 = 3 through Java, so 1 shows that the editor ignores the density.
  EXPECT_EQ(screen.GetScreenScaleFactor(), 1);
  EXPECT_EQ(screen.GetScreenWidth(), 600);
  EXPECT_EQ(screen.GetScreenHeight(), 900);
  // The bridge is installed and recording, so an empty list shows that the editor never went
  // through Java.
  EXPECT_TRUE(bridge.Calls().empty());
  EXPECT_THROW(ScreenManager(nullptr), std::invalid_argument);
}

// Converting a NaN, or a float beyond int's range, to int is undefined in C++. These cases need an
// answer before the conversion: 0 for NaN, and the nearest int limit for the rest.
TEST(ScreenRounding, ValuesNoIntHoldsStayDefined) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  EXPECT_EQ(ScreenAndroid::RoundHalfToEven(-2.5f), -2);
  // Both -2.5 and -1.5 go to -2, the even neighbour, so the rule holds below zero as well.
  EXPECT_EQ(ScreenAndroid::RoundHalfToEven(-1.5f), -2);
  EXPECT_EQ(ScreenAndroid::RoundHalfToEven(std::nanf("")), 0);
  EXPECT_EQ(ScreenAndroid::RoundHalfToEven(1e20f), kMax);
  EXPECT_EQ(ScreenAndroid::RoundHalfToEven(-std::numeric_limits<float>::infinity()), kMin);
}

}  // namespace
