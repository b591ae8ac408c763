// When the debug panel toggles on a phone: a three-finger press, or a long press in the top-left corner.
#include <gtest/gtest.h>

#include "engine/debugpanel/PanelOpenGesture.h"

namespace {

using engine::Vector2;
using engine::debugpanel::PanelOpenGesture;

// The y axis points up: the top-left corner lies near (0, 2000), so (50, 1950) is inside it while
// (50, 50) is at the bottom.
const Vector2 kScreen{1000, 2000};

TEST(PanelOpenGestureTest, ALongPressInTheTopLeftCornerTogglesOncePerPress) {
  PanelOpenGesture gesture;
  int toggles = 0;
  // 120 frames of 1/60 s hold the press for two seconds, well past the threshold, yet it toggles
  // once because the finger is not lifted.
  for (int frame = 0; frame < 120; ++frame)
    toggles += gesture.Update(true, {50, 1950}, kScreen, 1.0f / 60.0f, 1);
  EXPECT_EQ(toggles, 1);
  EXPECT_FALSE(gesture.Update(false, {50, 1950}, kScreen, 1.0f / 60.0f, 0));
  // After the release, 61 frames, just over one second, are enough to toggle again.
  for (int frame = 0; frame < 61; ++frame)
    toggles += gesture.Update(true, {50, 1950}, kScreen, 1.0f / 60.0f, 1);
  EXPECT_EQ(toggles, 2);
}

TEST(PanelOpenGestureTest, LongPressesElsewhereAndShortOnesDoNothing) {
  PanelOpenGesture gesture;
  int toggles = 0;
  for (int frame = 0; frame < 120; ++frame)
    toggles += gesture.Update(true, {500, 1950}, kScreen, 1.0f / 60.0f, 1);
  for (int frame = 0; frame < 120; ++frame)
    toggles += gesture.Update(true, {50, 50}, kScreen, 1.0f / 60.0f, 1);
  // The release ends the previous hold, so the 30 frames that follow amount to a press of only
  // half a second.
  gesture.Update(false, {0, 0}, kScreen, 0.0f, 0);
  for (int frame = 0; frame < 30; ++frame)
    toggles += gesture.Update(true, {50, 1950}, kScreen, 1.0f / 60.0f, 1);
  EXPECT_EQ(toggles, 0);
}

TEST(PanelOpenGestureTest, AThirdFingerTogglesWhenItLands) {
  PanelOpenGesture gesture;
  EXPECT_FALSE(gesture.Update(true, {500, 500}, kScreen, 0.01f, 2));
  EXPECT_TRUE(gesture.Update(true, {500, 500}, kScreen, 0.01f, 3));
  EXPECT_FALSE(gesture.Update(true, {500, 500}, kScreen, 0.01f, 3));
  // Dropping to two fingers does not toggle, but it rearms the gesture for the next third finger.
  EXPECT_FALSE(gesture.Update(true, {500, 500}, kScreen, 0.01f, 2));
  EXPECT_TRUE(gesture.Update(true, {500, 500}, kScreen, 0.01f, 3));
}

}  // namespace
