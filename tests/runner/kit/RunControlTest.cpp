/*
 * Drives a PathRunner and a Debug_StartRun in a small scene and checks what they send over the
 * signal bus and ask of the follower. The fixture's listeners and FakeFollower write into one
 * shared log, so a single vector comparison covers both which calls happened and their order
 * across the two sides. Level signals are fired by hand, the route end comes from ReachEnd, and
 * progress values go into a vector of their own as frames pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitScene.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/ScriptedPointer.h"
#include "runner/kit/Debug_StartRun.h"
#include "runner/kit/PathRunner.h"
#include "runner/path/IPathFollower.h"

namespace kit_test {
namespace {

using Qorvex::LevelCompleteSignal;
using Qorvex::LevelFailSignal;
using Qorvex::LevelStartSignal;
using Qorvex::ProgressUpdateSignal;
using Qorvex::Runner::Debug_StartRun;
using Qorvex::Runner::RunnerSignals;
using Qorvex::Runner::Common::PathRunner;

// A follower the test moves by hand; it writes what it is told into the shared log.
class FakeFollower : public engine::Behaviour, public Qorvex::PathCreator::IPathFollower {
 public:
  // Must be set before the follower is started or stopped: both calls write through it without a
  // null check.
  std::vector<std::string>* log = nullptr;
  float position = 0.0f;
  bool following = false;

  Qorvex::PathCreator::CallbackList<>& OnEndReached() override { return end_; }
  float RelativePosition() const override { return position; }
  void StartFollowPath() override {
    following = true;
    log->push_back("follower start");
  }
  void StopFollowPath() override {
    following = false;
    log->push_back("follower stop");
  }
  // Runs the callbacks registered through OnEndReached inside this call, so a test can check the
  // log right after it without a frame.
  void ReachEnd() { end_.Invoke(); }

 private:
  Qorvex::PathCreator::CallbackList<> end_;
};

class RunControlTest : public ::testing::Test, protected KitScene {
 protected:
  RunControlTest() {
    engine::signals::SignalBus& bus = InstallRunner();
    connections_.push_back(bus.Connect<RunnerSignals::StartRunSignal>([this] { log.push_back("StartRun"); }));
    connections_.push_back(bus.Connect<RunnerSignals::StopRunSignal>([this] { log.push_back("StopRun"); }));
    connections_.push_back(bus.Connect<LevelCompleteSignal>([this] { log.push_back("LevelComplete"); }));
    connections_.push_back(bus.Connect<ProgressUpdateSignal>(
        [this](const ProgressUpdateSignal& s) { progress.push_back(s.Progress); }));
  }

  // The runner object: its follower first, then the PathRunner, injected and awake.
  PathRunner& Runner(bool fireCompleteOnEnd = true) {
    // Dormant keeps the components asleep until Live, so the log pointer and fireCompleteOnEnd are
    // in place before the runner wakes.
    engine::GameObject& go = Dormant("Runner");
    follower = &go.AddComponent<FakeFollower>();
    follower->log = &log;
    auto& runner = go.AddComponent<PathRunner>();
    runner.fireCompleteOnEnd = fireCompleteOnEnd;
    Live(go);
    return runner;
  }

  std::vector<std::string> log;
  std::vector<float> progress;
  FakeFollower* follower = nullptr;

 private:
  // Declared last so that it is destroyed first: the handlers write into log and progress.
  std::vector<engine::signals::SignalConnection> connections_;
};

// The run is announced before the follower starts. At the end the follower stops before StopRun
// and LevelComplete go out, so listeners to either signal find it already standing.
TEST_F(RunControlTest, LevelStartStartsTheRunAndTheRouteEndCompletesTheLevel) {
  PathRunner& runner = Runner();
  EXPECT_EQ(runner._pathFollower.Get(), follower) << "the follower on the same object";
  EXPECT_EQ(runner._storageManager, &storage);

  Bus().Fire<LevelStartSignal>();
  follower->ReachEnd();
  EXPECT_EQ(log, (std::vector<std::string>{"StartRun", "follower start", "follower stop", "StopRun",
                                           "LevelComplete"}));
}

TEST_F(RunControlTest, WithoutCompleteOnEndTheRouteEndOnlyStopsTheRun) {
  Runner(false);
  follower->ReachEnd();
  EXPECT_EQ(log, (std::vector<std::string>{"follower stop", "StopRun"}));
}

TEST_F(RunControlTest, LevelFailStopsTheFollowerWithoutRunSignals) {
  Runner();
  Bus().Fire<LevelStartSignal>();
  // Drops the two entries of the start, so that what remains comes from the failure alone.
  log.clear();
  Bus().Fire<LevelFailSignal>();
  EXPECT_EQ(log, (std::vector<std::string>{"follower stop"}));
}

// Three frames give three samples, although the start signal comes after the second: reporting
// does not depend on a started run.
TEST_F(RunControlTest, ProgressIsReportedEveryFrameFromBeforeTheStart) {
  Runner();
  t.Frame();
  follower->position = 0.25f;
  t.Frame();
  Bus().Fire<LevelStartSignal>();
  follower->position = 0.5f;
  t.Frame();
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.25f, 0.5f}));
}

TEST_F(RunControlTest, ADisabledRunnerHearsNothing) {
  PathRunner& runner = Runner();
  runner.SetEnabled(false);
  Bus().Fire<LevelStartSignal>();
  Bus().Fire<LevelFailSignal>();
  follower->ReachEnd();
  t.Frame();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(progress.empty());

  runner.SetEnabled(true);
  // If enabling again added a second set of listeners, this one end would log six entries instead
  // of three.
  follower->ReachEnd();
  EXPECT_EQ(log, (std::vector<std::string>{"follower stop", "StopRun", "LevelComplete"}))
      << "enabled again, it listens once, not twice";
}

TEST_F(RunControlTest, RunnerWithoutInjectionSaysSoAndDoesNothing) {
  // This object skips the Dormant and Live steps of Runner(), so its PathRunner gets no bus.
  engine::GameObject& go = t.Create("Loose");
  go.AddComponent<FakeFollower>().log = &log;
  go.AddComponent<PathRunner>();
  t.Frames(3);
  EXPECT_TRUE(progress.empty());
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, "PathRunner on 'Loose': no signal bus injected"));
}

TEST_F(RunControlTest, DebugStarterFiresOnTheFirstPressOnly) {
  auto& pointer = World().Module<engine::Input>().UseSource<engine::ScriptedPointer>();
  engine::GameObject& go = Dormant("Debug");
  auto& starter = go.AddComponent<Debug_StartRun>();
  Live(go);

  t.Frames(2);
  EXPECT_TRUE(log.empty()) << "no press yet";
  pointer.Press({10.0f, 10.0f});
  t.Frame();
  EXPECT_TRUE(starter._started);
  // The release and its own frame separate the two presses; without them the second would be one
  // long hold and prove nothing about pressing again.
  pointer.Release();
  t.Frame();
  pointer.Press({10.0f, 10.0f});
  t.Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"StartRun"}));
}

}  // namespace
}  // namespace kit_test
