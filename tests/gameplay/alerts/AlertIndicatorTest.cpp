// The warning lamps: the colour routine's frame-per-lamp delay, the blink, and no lamps at all.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "gameplay/alerts/AlertIndicator.h"
#include "gameplay/support/PlayScene.h"

namespace {

using Farebolt::Helper::AlertIndicator;

AlertIndicator& Lamps(test::PlayScene& s, int count) {
  engine::GameObject& root = s.Dormant("Lights");
  auto& lights = root.AddComponent<AlertIndicator>();
  for (int i = 0; i < count; ++i) {
    engine::GameObject& lamp = s.Dormant("Lamp", &root.GetTransform());
    lights.indicatorRenderers.emplace_back(&lamp.AddComponent<engine::render::MeshRenderer>());
  }
  s.Live(root);
  return lights;
}

TEST(AlertIndicatorTest, ThreeLampsTakeTheColourTogetherOnTheThirdFrame) {
  test::PlayScene s;
  AlertIndicator& lights = Lamps(s, 3);
  s.t.Frame();
  lights.SetColorActive();
  for (int frame = 1; frame <= 2; ++frame) {
    s.t.Frame();
    for (int lamp = 0; lamp < 3; ++lamp)
      EXPECT_NE(lights.LampColor(lamp), lights.activeColor) << frame << " " << lamp;
  }
  s.t.Frame();
  for (int lamp = 0; lamp < 3; ++lamp) EXPECT_EQ(lights.LampColor(lamp), lights.activeColor) << lamp;
  // Each lamp has its own material copy: the shared asset is untouched.
  EXPECT_TRUE(lights.indicatorRenderers[0].Get()->HasOwnMaterials());
}

TEST(AlertIndicatorTest, TheBlinkStartsAfterItsDelayGoesWhiteAndEndsOnThePreviousColour) {
  test::PlayScene s;
  AlertIndicator& lights = Lamps(s, 2);
  lights.SetColorInactive();
  s.t.Frames(3);
  ASSERT_EQ(lights.LampColor(1), lights.inactiveColor);
  lights.Alert(0.25f, 4, 2.0f);
  s.t.Seconds(1.95f);
  EXPECT_EQ(lights.LampColor(1), lights.inactiveColor);
  s.t.Seconds(0.3f);  // 2.25 s: the end of the first leg, white
  EXPECT_GT(lights.LampColor(1).g, 0.9f);
  s.t.Seconds(0.25f);  // 2.5 s: back
  EXPECT_LT(lights.LampColor(1).g, 0.1f);
  s.t.Seconds(0.6f);  // past 3 s: the four legs are over
  EXPECT_EQ(lights.LampColor(0), lights.inactiveColor);
  EXPECT_EQ(lights.LampColor(1), lights.inactiveColor);
}

TEST(AlertIndicatorTest, AColourRoutineDoesNotStopARunningBlink) {
  test::PlayScene s;
  AlertIndicator& lights = Lamps(s, 1);
  lights.SetColorInactive();
  s.t.Frames(2);
  lights.Alert(0.5f, 2, 0.0f);
  s.t.Seconds(0.25f);
  lights.SetColorActive();
  s.t.Seconds(1.0f);
  // The blink went on over the routine's colour and, finishing last, ended on its own start colour.
  EXPECT_EQ(lights.LampColor(0), lights.inactiveColor);
}

TEST(AlertIndicatorTest, NoLampsEndsAtOnceAndChangesNothing) {
  test::PlayScene s;
  AlertIndicator& lights = Lamps(s, 0);
  lights.SetColorActive();
  lights.Alert(0.1f, 2, 0.0f);
  s.t.Frames(3);
  EXPECT_EQ(lights.LampColor(0), engine::Color::White());
}

}  // namespace
