// The SDL pointer source, fed window events directly: bottom-left pixels, a quick click latched
// across one sample, the first finger owning the pointer, touch-synthesised mouse events ignored.
#include <gtest/gtest.h>

#include "engine/pointer/SdlPointer.h"

namespace {

// SDL_Event is a union, so the position must go into the member that the type selects. Passing
// SDL_TOUCH_MOUSEID as `which` marks the event as made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1 with y growing downwards, not
// in window units like the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class SdlPointerTest : public ::testing::Test {
 protected:
  void SetUp() override { pointer_.SetWindowSize(100, 200, 200, 400); }  // a 2x HiDPI window
  engine::PointerSample Sample() { return pointer_.Sample(time_); }
  engine::SdlPointer pointer_;
  engine::Time time_;
};

TEST_F(SdlPointerTest, PositionsArePixelsFromTheBottomLeft) {
  // Scaled by 2, the click is at (20, 40) from the top left; flipping y in a height of 400 gives
  // 360.
  pointer_.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  const auto s = Sample();
  EXPECT_TRUE(s.held);
  EXPECT_EQ(s.position, engine::Vector2(20, 360));
}

TEST_F(SdlPointerTest, AQuickClickBetweenTwoSamplesIsHeldForOneSample) {
  pointer_.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
  pointer_.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 50, 50));
  EXPECT_TRUE(Sample().held);
  EXPECT_FALSE(Sample().held);
}

TEST_F(SdlPointerTest, TheFirstFingerIsThePointerAndOthersAreCounted) {
  pointer_.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  pointer_.HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  pointer_.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_TOUCH_MOUSEID));  // synthesised: ignored
  EXPECT_EQ(pointer_.FingerCount(), 2);
  auto s = Sample();
  EXPECT_TRUE(s.held);
  // x is 0.5 * 200 = 100 and y is 400 - 0.25 * 400 = 300, so finger 8 has not moved the pointer.
  EXPECT_EQ(s.position, engine::Vector2(100, 300));
  pointer_.HandleEvent(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
  EXPECT_TRUE(Sample().held);
  // Lifting the owning finger also carries a position: y becomes 400 - 0.5 * 400 = 200.
  pointer_.HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  s = Sample();
  EXPECT_FALSE(s.held);
  EXPECT_EQ(s.position, engine::Vector2(100, 200));
}

}  // namespace
