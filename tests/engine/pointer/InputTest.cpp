/*
 * Plays scripted presses, moves and releases into the input module and checks what a behaviour
 * sees of them on each frame. The script is queued first; running frames then lets the module take
 * the steps that are due, and the watcher notes the result in its Update. The tests cover the
 * one-frame length of down and up, steps that fall together, steps set by time, and the loss of
 * the source. The screen test needs no frames and uses a world of its own.
 */
#include "engine/pointer/Input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/pointer/ScriptedPointer.h"
#include "support/TestWorld.h"

namespace {

using engine::Input;
using engine::PointerWhen;
using engine::ScriptedPointer;
using engine::Vector2;

// What a behaviour saw of the pointer in its Update, one entry a frame.
struct Seen {
  bool down, held, up;
  Vector2 position;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{down " << s.down << " held " << s.held << " up " << s.up << " at " << s.position.x << ","
            << s.position.y << "}";
}

class PointerWatcher : public engine::Behaviour {
 public:
  std::vector<Seen> seen;
  // Adds one entry a frame, so entry i belongs to frame i + 1 of a test that starts on a new
  // world.
  void Update() override {
    const Input& input = GetWorld().Module<Input>();
    seen.push_back(
        {input.PointerWentDown(), input.PointerHeld(), input.PointerWentUp(), input.PointerPosition()});
  }
};

class InputTest : public ::testing::Test {
 protected:
  // The members are built in this order because each of the later ones needs an earlier one: the
  // module comes from the world, the pointer from the module, and the watcher is an object in the
  // world.
  test::TestWorld t;
  Input& input = t.World().Module<Input>();
  ScriptedPointer& pointer = input.UseSource<ScriptedPointer>();
  PointerWatcher& watcher = t.Create("Watcher").AddComponent<PointerWatcher>();
};

TEST_F(InputTest, DownHeldAndUpEachLastExactlyTheirFrame) {
  const Vector2 a{100.0f, 50.0f}, b{300.0f, 1800.0f};
  pointer.Press(a, PointerWhen::AtFrame(2));
  pointer.MoveTo(b, PointerWhen::AtFrame(3));
  pointer.Release(PointerWhen::AtFrame(4));
  t.Frames(5);
  const std::vector<Seen> expected = {
      {false, false, false, {0, 0}}, {true, true, false, a},   {false, true, false, b},
      {false, false, true, b},       {false, false, false, b},  // released where it was last seen
  };
  EXPECT_EQ(watcher.seen, expected);
}

TEST_F(InputTest, APressAndReleaseBeforeOneFrameAreBothSeen) {
  pointer.Press({10.0f, 20.0f});
  pointer.MoveTo({11.0f, 21.0f});
  // The release is queued for the same moment as the press but is held back to the next frame;
  // otherwise the behaviour would miss that the pointer was ever held.
  pointer.Release();
  // A tap at frame 4 is down on that frame and up on frame 5, the last one run here.
  pointer.Tap({5.0f, 5.0f}, 4);
  t.Frames(5);
  ASSERT_EQ(watcher.seen.size(), 5u);
  // Frame 1: the press, and the move that came with it; frame 2: the release; frame 4: the tap.
  EXPECT_EQ(watcher.seen[0], (Seen{true, true, false, {11.0f, 21.0f}}));
  EXPECT_EQ(watcher.seen[1], (Seen{false, false, true, {11.0f, 21.0f}}));
  EXPECT_FALSE(watcher.seen[2].held);
  EXPECT_EQ(watcher.seen[3], (Seen{true, true, false, {5.0f, 5.0f}}));
  EXPECT_EQ(watcher.seen[4], (Seen{false, false, true, {5.0f, 5.0f}}));
  EXPECT_TRUE(pointer.Done());
}

TEST_F(InputTest, TimedStepsLandOnTheFirstFrameThatReachesTheirTime) {
  pointer.Press({1.0f, 1.0f}, PointerWhen::AtTime(0.5));
  pointer.Release(PointerWhen::AtTime(1.0));
  std::int64_t downFrame = 0, upFrame = 0;
  // Ninety frames run well past the release expected at 60, so a late step is still recorded with
  // its real frame; a step that does not come leaves its 0.
  for (int i = 0; i < 90; ++i) {
    t.Frame();
    if (input.PointerWentDown()) downFrame = t.World().GetTime().FrameCount();
    if (input.PointerWentUp()) upFrame = t.World().GetTime().FrameCount();
  }
  // 30 and 60 frames of 1/60 s, although the float sum of the frame times falls just short.
  EXPECT_EQ(downFrame, 30);
  EXPECT_EQ(upFrame, 60);
}

TEST_F(InputTest, MovingWithoutPressingOnlyMovesAndSwappingTheSourceReleases) {
  pointer.MoveTo({7.0f, 8.0f});
  t.Frame();
  EXPECT_EQ(watcher.seen.back(), (Seen{false, false, false, {7.0f, 8.0f}}));

  pointer.Press({9.0f, 9.0f});
  t.Frame();
  // Taking the source away while the pointer is held must end the press: the next frame reports a
  // release at the last known position, and the frame after that is quiet again.
  input.SetSource(nullptr);
  t.Frame();
  EXPECT_EQ(watcher.seen.back(), (Seen{false, false, true, {9.0f, 9.0f}}));
  t.Frame();
  EXPECT_FALSE(watcher.seen.back().up);
}

TEST(InputScreen, HeadlessDefaultsToAPortraitPhoneAndTakesTheFrontEndsSize) {
  test::TestWorld t;
  Input& input = t.World().Module<Input>();
  EXPECT_EQ(input.ScreenWidth(), 1080);
  EXPECT_EQ(input.ScreenHeight(), 1920);
  EXPECT_GT(input.Dpi(), 0.0f);
  // The third value is the dots per inch, replacing the default, of which the test asks only that
  // it be above 0.
  input.SetScreen({1280, 720, 96.0f});
  EXPECT_EQ(input.ScreenWidth(), 1280);
  EXPECT_EQ(input.ScreenHeight(), 720);
  EXPECT_EQ(input.Dpi(), 96.0f);
}

}  // namespace
