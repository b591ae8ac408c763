/*
 * Checks how a drag becomes a swipe direction, first through the static classifier alone and then
 * through a listener fed by a scripted pointer. The pointer tests queue the whole script by frame
 * number before any frame runs, then step the world through it. What the listener reports is
 * collected in order, so both missing and repeated events show.
 */
#include "engine/ui/SwipeGestureListener.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"

namespace {

using engine::Vector2;
using engine::ui::SwipeDirection;
using engine::ui::SwipeGestureListener;
using enum engine::ui::SwipeDirection;

TEST(SwipeDirectionOf, SectorsForEightAndFourDirections) {
  struct Case {
    Vector2 delta;
    SwipeDirection eight, four;
  };
  // With eight directions each sector is 45 degrees wide and changes at 22.5: (100, 40) lies at
  // 21.8 degrees and is Right, (100, 42) at 22.8 and is UpRight. With four, an exact diagonal goes
  // to the next direction anticlockwise, so (70, 70) is Up and (-70, 70) is Left. Length is
  // measured along the drag: (30, 30) is about 42, under the minimum of 50.
  const Case cases[] = {
      {{100, 0}, Right, Right},     {{-100, 0}, Left, Left},       {{0, 100}, Up, Up},
      {{0, -100}, Down, Down},      {{70, 70}, UpRight, Up},       {{-70, 70}, UpLeft, Left},
      {{-70, -70}, DownLeft, Down}, {{70, -70}, DownRight, Right}, {{100, 40}, Right, Right},
      {{100, 42}, UpRight, Right},  {{40, 100}, Up, Up},           {{-100, -42}, DownLeft, Left},
      {{49, 0}, None, None},        {{30, 30}, None, None},        {{0, 0}, None, None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.delta.x << "," << c.delta.y);
    EXPECT_EQ(SwipeGestureListener::DirectionOf(c.delta, 50.0f, true), c.eight);
    EXPECT_EQ(SwipeGestureListener::DirectionOf(c.delta, 50.0f, false), c.four);
  }
}

class SwipeGestureListenerTest : public test::UiFixture {
 protected:
  SwipeGestureListenerTest() {
    // Runs after the members are initialised, so listener already exists here.
    listener.onGestureAction.Add([this](const engine::ui::TouchInfo& info) { heard.push_back(info); });
  }
  static engine::PointerWhen At(std::int64_t frame) { return engine::PointerWhen::AtFrame(frame); }

  SwipeGestureListener& listener = t.Create("swipes").AddComponent<SwipeGestureListener>();
  std::vector<engine::ui::TouchInfo> heard;
};

TEST_F(SwipeGestureListenerTest, ADragReportsOnceWhenItReachesTheDistance) {
  const Vector2 start{500, 500};
  pointer.Press(start, At(1));
  pointer.MoveTo(start + Vector2(-30, 10), At(2));
  pointer.MoveTo(start + Vector2(-60, 20), At(3));   // 63 pixels left and a little up
  pointer.MoveTo(start + Vector2(-60, 300), At(4));  // the same press: spent
  pointer.Release(At(5));
  pointer.Press(start, At(6));
  pointer.MoveTo(start + Vector2(0, -49), At(7));  // short of the distance: nothing
  pointer.Release(At(8));
  t.Frames(8);
  // Must be fatal, because the checks below index the first entry.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].direction, Left);
  EXPECT_EQ(heard[0].startPosition, start);
  EXPECT_EQ(heard[0].currentPosition, start + Vector2(-60, 20));
}

}  // namespace
