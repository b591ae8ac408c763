// The desktop loop in a real window under the test display: a click between two frames reaches
// the game as a press, the screenshot is a PNG of the window's size, Escape ends the run with the
// shutdown hooks, losing focus pauses the world, the world steps by the fixed step whatever the
// frame time.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stb/stb_image.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

#include "engine/debugpanel/DebugPanel.h"
#include "engine/debugpanel/DebugPanelView.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/FixedStepClock.h"
#include "engine/pointer/Input.h"
#include "engine/render/gl/Screenshot.h"
#include "support/TempFolder.h"
#include "support/TestDisplay.h"
#include "support/TestWorld.h"

namespace {

// Tests call `Make` first and return at once if it skipped, because a skip inside a helper leaves
// only that helper and `loop_` would still be null.
class DesktopLoopTest : public ::testing::Test {
 protected:
  void Make(engine::DesktopOptions options = {}) {
    std::string why;
    if (!test::EnsureTestDisplay(why)) GTEST_SKIP() << "no display for window tests: " << why;
    // The size is set here over whatever the caller passed, since the click test converts its
    // coordinates from a 160 by 240 window.
    options.window.width = 160;
    options.window.height = 240;
    try {
      loop_ = std::make_unique<engine::DesktopLoop>(world_.World(), options);
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no OpenGL 3.3 window for window tests: " << e.what();
    }
  }
  // Needs a loop that already exists. SDL's window, key and mouse button events keep the window id
  // in the same place of the union, so this one assignment addresses all the kinds pushed here.
  void Push(SDL_Event e) {
    e.window.windowID = SDL_GetWindowID(loop_->Window().Handle());
    SDL_PushEvent(&e);
  }
  // Coordinates are in window units with the origin at the top left, as SDL reports them.
  static SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }

  // Declared before the loop, which is built on this world, so the loop is destroyed first.
  test::TestWorld world_;
  std::unique_ptr<engine::DesktopLoop> loop_;
};

TEST_F(DesktopLoopTest, AClickBetweenTwoFramesReachesTheGameAsAPress) {
  Make();
  if (IsSkipped()) return;
  auto& input = world_.World().Module<engine::Input>();
  EXPECT_EQ(input.ScreenWidth(), loop_->Window().PixelSize().x);
  ASSERT_TRUE(
      loop_->Frame(1.0f / 60.0f));  // the window's own first events (the X pointer entering) come first
  SDL_Event down = Button(SDL_MOUSEBUTTONDOWN, 30, 40);
  SDL_Event up = Button(SDL_MOUSEBUTTONUP, 30, 40);
  Push(down);
  Push(up);
  ASSERT_TRUE(loop_->Frame(1.0f / 60.0f));
  // Press and release were both queued before this frame, yet the game sees the press now and the
  // release in the next frame. Handling both at once could hide a quick click.
  EXPECT_TRUE(input.PointerWentDown());
  EXPECT_FLOAT_EQ(input.PointerPosition().x, 30.0f * input.ScreenWidth() / 160.0f);
  // Positions are in screen pixels with y growing upwards, so the window's y is scaled and
  // flipped: with 240 pixels of height, 40 from the top becomes 200.
  EXPECT_FLOAT_EQ(input.PointerPosition().y, input.ScreenHeight() - 40.0f * input.ScreenHeight() / 240.0f);
  ASSERT_TRUE(loop_->Frame(1.0f / 60.0f));
  EXPECT_TRUE(input.PointerWentUp());
}

TEST_F(DesktopLoopTest, TheScreenshotIsAPngOfTheWindowsSize) {
  test::TempFolder folder;
  engine::DesktopOptions options;
  // The test does not create the `shots` folder, so the loop has to.
  options.screenshot = folder / "shots" / "last.png";
  Make(options);
  if (IsSkipped()) return;
  const auto summary = loop_->Run(engine::RunLimit::Frames(3));
  EXPECT_EQ(summary.frames, 3);
  int w = 0, h = 0, channels = 0;
  // Reads the size from the image's header, which also proves that the file is an image stb can
  // recognise.
  ASSERT_TRUE(stbi_info(options.screenshot.c_str(), &w, &h, &channels)) << stbi_failure_reason();
  EXPECT_EQ(w, loop_->Window().PixelSize().x);
  EXPECT_EQ(h, loop_->Window().PixelSize().y);
}

TEST_F(DesktopLoopTest, EscapeEndsTheRunAndTheShutdownHooksRunOnce) {
  Make();
  if (IsSkipped()) return;
  int hooks = 0;
  loop_->AddShutdownHook([&] { ++hooks; });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  Push(key);
  // There is no frame limit, so the queued key is what ends this run; if it were ignored, the test
  // would hang. At most one frame may be counted, whether or not the one that reads the key is.
  const auto summary = loop_->Run(engine::RunLimit::UntilQuit());
  EXPECT_EQ(hooks, 1);
  EXPECT_LE(summary.frames, 1);
}

TEST_F(DesktopLoopTest, LosingFocusPausesTheWorldRunsThePauseHooksOnceAndRegainingItResumes) {
  Make();
  if (IsSkipped()) return;
  constexpr float kTwoSteps = 2.0f / 60.0f;
  ASSERT_TRUE(loop_->Frame(kTwoSteps));
  const auto frames = world_.World().GetTime().FrameCount();
  int pauses = 0;
  loop_->AddPauseHook([&pauses] { ++pauses; });
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  ASSERT_TRUE(loop_->Frame(kTwoSteps));
  EXPECT_TRUE(loop_->Paused());
  EXPECT_EQ(world_.World().GetTime().FrameCount(), frames);
  Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // already paused: the hooks ran once
  ASSERT_TRUE(loop_->Frame(kTwoSteps));
  EXPECT_EQ(pauses, 1);
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  ASSERT_TRUE(loop_->Frame(kTwoSteps));
  EXPECT_FALSE(loop_->Paused());
  EXPECT_EQ(world_.World().GetTime().FrameCount(), frames + 2) << "no catching up on the paused time";
}

// Notes every step's frame time and asks for the end of the run at one frame.
class StepProbe : public engine::Behaviour {
 public:
  engine::DesktopLoop* loop = nullptr;
  std::int64_t quitAt = 0;
  std::vector<float> dts;
  void Update() override {
    dts.push_back(GetWorld().GetTime().DeltaTime());
    if (GetWorld().GetTime().FrameCount() == quitAt) loop->RequestQuit();
  }
};

TEST_F(DesktopLoopTest, TheWorldStepsByTheFixedStepAndAQuitInsideAStepEndsTheFrameThere) {
  Make();
  if (IsSkipped()) return;
  auto& probe = world_.Create("Probe").AddComponent<StepProbe>();
  probe.loop = loop_.get();
  probe.quitAt = 7;
  ASSERT_TRUE(loop_->Frame(0.25f));  // a stall: five steps, the rest dropped
  EXPECT_EQ(world_.World().GetTime().FrameCount(), engine::FixedStepClock::kDefaultMaxSteps);
  EXPECT_FALSE(loop_->Frame(0.25f)) << "the quit in step 7 ends the run";
  EXPECT_EQ(world_.World().GetTime().FrameCount(), 7) << "no step after the one that asked to quit";
  ASSERT_EQ(probe.dts.size(), 7u);
  for (float dt : probe.dts) EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
}

// Unpaced, a run waits for nothing: the first frame steps once, every later one the steps it was told
// (here more than a paced frame may ever take), and the step limit still ends it on the exact step.
TEST_F(DesktopLoopTest, AnUnpacedRunTakesItsStepsEveryFrameAndStopsOnTheLimit) {
  engine::DesktopOptions options;
  options.stepsPerFrame = 12;
  options.renderStats = true;  // its line counts the frames drawn
  Make(options);
  if (IsSkipped()) return;
  auto& probe = world_.Create("Probe").AddComponent<StepProbe>();
  probe.loop = loop_.get();
  testing::internal::CaptureStdout();
  const auto summary = loop_->Run(engine::RunLimit::Frames(50));
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(summary.frames, 50);
  EXPECT_EQ(world_.World().GetTime().FrameCount(), 50);
  ASSERT_EQ(probe.dts.size(), 50u);
  for (float dt : probe.dts) EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
  // 1 + 4 x 12 steps, then the sixth frame stops on step 50.
  EXPECT_NE(printed.find("render stats: 6 frames;"), std::string::npos) << printed;
}

TEST_F(DesktopLoopTest, TheRunsFrameLimitCountsSteps) {
  Make();
  if (IsSkipped()) return;
  const auto summary = loop_->Run(engine::RunLimit::Seconds(0.5));
  EXPECT_EQ(summary.frames, 30);
  EXPECT_EQ(world_.World().GetTime().FrameCount(), 30);
  EXPECT_NEAR(summary.gameTime, 0.5, 1e-4);
}

TEST_F(DesktopLoopTest, F1OpensTheDebugPanelWhichDrawsOverTheFrame) {
  Make();
  if (IsSkipped()) return;
  bool flag = false;
  auto options = std::make_shared<engine::debugpanel::OptionsContainer>("TestOptions");
  options
      ->Property<bool>(
          "Flag", [&] { return flag; }, [&](bool v) { flag = v; })
      .Category("Checks");
  // The option gives the panel something to show. Its accessors refer to the local `flag`, so the
  // panel must not be drawn after this test's body ends.
  world_.World().Module<engine::debugpanel::DebugPanel>().Add(options);
  ASSERT_TRUE(loop_->Frame(1.0f / 60.0f));
  // Taken before the key is pushed, as the picture to compare with.
  const auto closed = loop_->ReadScreen();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F1;
  Push(key);
  ASSERT_TRUE(loop_->Frame(1.0f / 60.0f));
  ASSERT_TRUE(loop_->Frame(1.0f / 60.0f));  // ImGui lays a new window out over its first frame
  EXPECT_TRUE(loop_->Panel().IsOpen());
  const auto open = loop_->ReadScreen();
  int changed = 0;
  // Counts pixels whose first channel differs in a block of 50 rows by 90 columns, 4500 in all.
  // Asking for more than 100 proves that something was drawn without depending on the panel's
  // exact look.
  for (int y = open.height - 60; y < open.height - 10; ++y)
    for (int x = 10; x < 100; ++x) changed += open.At(x, y)[0] != closed.At(x, y)[0];
  EXPECT_GT(changed, 100);
  // Optionally keeps the picture for a person to look at; a failed write does not affect the test.
  if (const char* keep = std::getenv("FAREBOLT_KEEP_PANEL_SHOT")) {
    std::string error;
    engine::render::gl::WritePng(keep, open, error);
  }
}

}  // namespace
