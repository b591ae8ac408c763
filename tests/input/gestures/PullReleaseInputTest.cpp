// The pull-release gesture: what a press, a pull and a release report, in which order, and the
// level start it makes on the first press.
#include "input/gestures/PullReleaseInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/signals/LevelSignals.h"
#include "input/gestures/PullReleaseInputInstaller.h"
#include "input/support/InputWorld.h"

namespace {

using engine::Vector2;
using Qorvex::GameGestureSignal;
using Qorvex::GestureType;

std::string Point(Vector2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

class PullReleaseTest : public testing::Test {
 protected:
  PullReleaseTest() {
    w.LoadScene([](engine::di::Container& c) {
      Qorvex::PullReleaseInputInstaller installer;
      installer.minDistance = 5.0f;
      installer.InstallBindings(c);
    });
    pull = &w.SceneContainer().Resolve<Qorvex::PullReleaseInput>();
    // Every entry carries the number of haptics played so far, to place them in the order.
    pull->PullStartEvent.Add([this](Vector2 p) { Write("start " + Point(p)); });
    pull->PullingEvent.Add([this](Vector2 p, Vector2 v) { Write("pull " + Point(p) + " by " + Point(v)); });
    pull->ReleaseEvent.Add([this](Vector2 p) { Write("release " + Point(p)); });
  }
  void Write(std::string entry) { log.push_back(entry + " h" + std::to_string(w.Vibrations().size())); }

  test::InputWorld w;
  Qorvex::PullReleaseInput* pull = nullptr;
  std::vector<std::string> log;
  engine::signals::SignalConnection started =
      w.Bus().Connect<Qorvex::LevelStartSignal>([this] { Write("level start"); });
  engine::signals::SignalConnection gestures =
      w.Bus().Connect<GameGestureSignal>([this](const GameGestureSignal& g) {
        Write(std::string(g.GestureType == GestureType::Cursor ? "cursor " : "none ") +
              Point({g.ScreenPosition.x, g.ScreenPosition.y}));
      });
};

TEST_F(PullReleaseTest, TheFirstPressStartsTheLevelThenHapticPullStartAndCursor) {
  EXPECT_EQ(pull->MinDistance(), 5.0f);
  w.Pointer().Press({100, 200});
  w.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"level start h0", "start 100,200 h1", "cursor 100,200 h1"}));
  EXPECT_EQ(w.Vibrations(), (test::InputWorld::Calls{test::InputWorld::Success()}));
  EXPECT_TRUE(pull->LevelStarted());

  w.Pointer().Release();
  w.Frames(20);  // past the haptic's cooldown
  log.clear();
  w.Pointer().Press({300, 300});
  w.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"start 300,300 h2", "cursor 300,300 h2"}));
}

TEST_F(PullReleaseTest, APullShorterThanTheMinimumReportsNothingALongerOneThePullVector) {
  w.Pointer().Press({100, 200});
  w.Frame();
  log.clear();
  w.Pointer().MoveTo({103, 196});  // 5 pixels exactly: reported
  w.Frame();
  w.Pointer().MoveTo({102, 197});  // under 5: that frame is silent
  w.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"pull 103,196 by -3,4 h1", "cursor 103,196 h1"}));
  EXPECT_EQ(pull->MoveFactor(), Vector2(2, -3));  // press to pointer, kept even when not reported
}

TEST_F(PullReleaseTest, ReleaseReportsNoneAndZeroesTheFactor) {
  w.Pointer().Press({100, 200});
  w.Frame();
  w.Pointer().MoveTo({140, 230});
  w.Frame();
  log.clear();
  w.Pointer().Release();
  w.Frame();
  w.Frame();  // nothing happens while the pointer stays up
  EXPECT_EQ(log, (std::vector<std::string>{"release 140,230 h1", "none 140,230 h1"}));
  EXPECT_EQ(pull->MoveFactor(), Vector2(0.0f));
}

TEST_F(PullReleaseTest, TheLevelEndStopsItAndALevelStartByOthersCountsAsStarted) {
  w.Bus().Fire<Qorvex::LevelStartSignal>();  // the start button, say
  w.Bus().Fire<Qorvex::LevelFailSignal>();
  log.clear();
  w.Pointer().Press({100, 200});
  w.Frame();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(w.Vibrations().empty());

  w.Bus().Fire<Qorvex::LevelStartSignal>();
  log.clear();
  w.Pointer().Release();
  w.Frame();
  w.Pointer().Press({10, 20});
  w.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"release 100,200 h0", "none 100,200 h0", "start 10,20 h1",
                                           "cursor 10,20 h1"}));  // no second level start
}

}  // namespace
