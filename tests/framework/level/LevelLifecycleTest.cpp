/*
 * Takes a level from loading to its end in a test world and checks what that leaves behind: the
 * state, the stored score and currency, the signals on the project's bus and the reports to
 * analytics. A test loads a level in code, drives it by pointer presses or Sim_ calls, then reads
 * the results. Listeners must be connected before the step they watch, and part of the start-up
 * waits for the level's first frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/SceneInstaller.h"
#include "framework/level/ILevelAnalytics.h"
#include "framework/signals/LevelSignals.h"
#include "framework/support/FrameworkWorld.h"

namespace {

using Qorvex::GameState;
using ::testing::ElementsAre;

class LevelLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.BuildProject();
    w.MakeKeeper();
    // The stored level is 4 while the scenes loaded are 1 or 2, so a 4 in the results comes from
    // the preferences and not from the scene.
    w.Prefs().SetInt("LEVELKEY", 4);
  }
  // The pointer is not checked: call this after LoadLevelInCode, and again after an unload instead
  // of keeping the reference.
  Qorvex::LevelManager& Level() { return *w.Level(); }
  // Counts fires of R on the project's bus from now on.
  template <class R>
  std::shared_ptr<int> Count() {
    // The handler holds its own copy of the pointer, so the counter stays valid whichever of test
    // and connection ends first.
    auto n = std::make_shared<int>(0);
    connections.push_back(w.Bus().Connect<R>([n] { ++*n; }));
    return n;
  }

  test::FrameworkWorld w;
  // Declared after w, so the connections are destroyed before the world whose bus they came from.
  std::vector<engine::signals::SignalConnection> connections;
};

TEST_F(LevelLifecycleTest, CreationAnnouncesTheLevelAndTheFirstFrameResetsTheRun) {
  // Both values start away from the expected ones, so the 0 and 1.0 below show real resets.
  w.Storage().SetCurrentScore(50);
  w.World().GetTime().SetTimeScale(0.25f);
  auto loads = Count<Qorvex::LevelLoadSignal>();
  auto currency = Count<Qorvex::CurrencyUpdateSignal>();

  w.LoadLevelInCode("1", 1);
  EXPECT_EQ(*loads, 1);
  EXPECT_EQ(Level().State(), GameState::WaitingToStart);
  EXPECT_EQ(w.Storage().CurrentScore(), 0);  // the GameManager heard the load
  EXPECT_EQ(*currency, 1);

  w.Frame();  // the level's first frame
  EXPECT_EQ(w.World().GetTime().TimeScale(), 1.0f);
  EXPECT_EQ(w.World().GetTime().TargetFrameRate(), 60);
  EXPECT_EQ(Level().RunningLevel, 4);
  EXPECT_EQ(*currency, 2);
  EXPECT_TRUE(w.Log().Contains(engine::LogLevel::Info, "GameManager: Level Loaded"));
}

TEST_F(LevelLifecycleTest, TheFirstPressStartsTheLevelOnlyOnce) {
  auto starts = Count<Qorvex::LevelStartSignal>();
  w.LoadLevelInCode("1", 1);
  w.Frames(3);
  EXPECT_EQ(*starts, 0);

  w.Pointer().Press({100, 200});
  w.Frame();
  EXPECT_EQ(*starts, 1);
  EXPECT_TRUE(Level().LevelStarted());
  EXPECT_EQ(Level().State(), GameState::Running);
  EXPECT_EQ(w.Game().RunningLevel(), 4);

  w.Pointer().Release();
  w.Pointer().Press({100, 200});
  w.Frames(3);
  EXPECT_EQ(*starts, 1);
}

TEST_F(LevelLifecycleTest, TheLastLevelFlowRecordDecidesTheState) {
  w.LoadLevelInCode("1", 1);
  Qorvex::LevelManager& level = Level();
  struct Step {
    const char* what;
    std::function<void()> fire;
    GameState after;
  };
  // The steps share one level and run in this order, each from the state the last one left. Fail
  // replaces Complete and Complete replaces Fail, so neither is final.
  const Step steps[] = {
      {"start", [&] { level.Sim_LevelStart(); }, GameState::Running},
      {"start again", [&] { level.Sim_LevelStart(); }, GameState::Running},
      {"complete", [&] { level.Sim_LevelComplete(); }, GameState::Complete},
      {"fail after complete", [&] { level.Sim_LevelFail(); }, GameState::Fail},
      {"complete after fail", [&] { level.Sim_LevelComplete(); }, GameState::Complete},
      {"load next (looping main: nothing moves on)", [&] { level.Sim_LoadNextLevel(); }, GameState::Complete},
      {"loaded again", [&] { level.LevelLoadComplete(); }, GameState::WaitingToStart},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.fire();
    EXPECT_EQ(level.State(), s.after);
  }
  EXPECT_EQ(w.Prefs().GetInt("LEVELKEY"), 4);
  EXPECT_EQ(w.World().ActiveScene()->Name(), "1");
}

TEST_F(LevelLifecycleTest, OnlyACompletionBanksTheRunScore) {
  struct Case {
    const char* what;
    std::vector<bool> completes;  // true: complete, false: fail
    int currencyAfter;
  };
  // Each case starts with 300 and a run score of 120: a completion gives 300 + 120 = 420, a lone
  // fail leaves 300, and a fail after a completion takes nothing back.
  const Case cases[] = {
      {"complete", {true}, 420},
      {"fail", {false}, 300},
      {"fail then complete", {false, true}, 420},
      {"complete then fail", {true, false}, 420},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FrameworkWorld world;
    world.BuildProject();
    world.MakeKeeper();
    world.LoadLevelInCode("1", 1);
    world.Storage().SetCurrency(300);
    world.Level()->Sim_LevelStart();
    // Set after the load, which resets the run score to 0.
    world.Storage().SetCurrentScore(120);
    for (bool complete : c.completes)
      complete ? world.Level()->Sim_LevelComplete() : world.Level()->Sim_LevelFail();
    EXPECT_EQ(world.Storage().Currency(), c.currencyAfter);
  }
}

TEST_F(LevelLifecycleTest, DebugOperationsFireTheirRecords) {
  w.LoadLevelInCode("1", 1);
  std::vector<Qorvex::GamePopupSignal> popups;
  std::vector<float> progress;
  std::vector<Qorvex::CurrencyAddPopupSignal> coins;
  std::vector<Qorvex::GameMessageSignal> messages;
  connections.push_back(
      w.Bus().Connect<Qorvex::GamePopupSignal>([&](const auto& s) { popups.push_back(s); }));
  connections.push_back(
      w.Bus().Connect<Qorvex::ProgressUpdateSignal>([&](const auto& s) { progress.push_back(s.Progress); }));
  connections.push_back(
      w.Bus().Connect<Qorvex::CurrencyAddPopupSignal>([&](const auto& s) { coins.push_back(s); }));
  connections.push_back(
      w.Bus().Connect<Qorvex::GameMessageSignal>([&](const auto& s) { messages.push_back(s); }));

  Qorvex::LevelManager& level = Level();
  level.Sim_PopupScore({1, 2, 3});
  level.Sim_PopupAddCurrency({4, 5, 6});
  level.Sim_GameMessage();
  level.UpdateProgress();
  level.UpdateProgress(0.5f);  // an absolute value: the bar stays at 0.5
  level.Sim_IncreaseScore();
  level.Sim_IncreaseScore(2);

  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].Message, "+1");
  EXPECT_EQ(popups[0].WorldPosition, engine::Vector3(1, 2, 3));
  EXPECT_EQ(popups[0].TextColor.a, 1.0f);
  EXPECT_EQ(popups[0].PopupAnimation, Qorvex::PopupAnimation::MoveUpAndFade);
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0].CurrencyValue, 10);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Message, "Well Played!");
  EXPECT_THAT(progress, ElementsAre(0.5f, 0.5f));
  // The load left the score at 0; the call without an argument accounts for 5 and the explicit one
  // for 2, so 0 + 5 + 2 = 7.
  EXPECT_EQ(w.Storage().CurrentScore(), 7);
}

// Stands in for the game-side analytics manager behind the level manager's reports.
struct RecordingAnalytics : Qorvex::ILevelAnalytics {
  // Calls are kept as text with their arguments, so one list comparison checks order, level and
  // score together.
  std::vector<std::string> calls;
  void Initialize() override { calls.push_back("init"); }
  void LevelLoaded(int level) override { calls.push_back("loaded " + std::to_string(level)); }
  void LevelStarted(int level) override { calls.push_back("start " + std::to_string(level)); }
  void LevelComplete(int level, int score) override {
    calls.push_back("complete " + std::to_string(level) + " " + std::to_string(score));
  }
  void LevelFail(int level, int score) override {
    calls.push_back("fail " + std::to_string(level) + " " + std::to_string(score));
  }
};
struct AnalyticsInstaller : engine::di::SceneInstaller {
  std::shared_ptr<RecordingAnalytics> analytics;
  void InstallBindings(engine::di::Container& c) override {
    // The cast makes the interface the bound type; analytics must be set before this runs.
    c.BindInstance(std::static_pointer_cast<Qorvex::ILevelAnalytics>(analytics)).AsSingle();
  }
};

TEST_F(LevelLifecycleTest, ReportsReachTheAnalyticsAndStartUpRunsOncePerRun) {
  auto analytics = std::make_shared<RecordingAnalytics>();
  auto withAnalytics = [&](engine::Scene& scene) {
    engine::GameObject& go = w.World().CreateObject("Analytics", {.scene = &scene, .dormant = true});
    go.AddComponent<AnalyticsInstaller>().analytics = analytics;
  };
  engine::Scene& first = w.LoadLevelInCode("1", 1, withAnalytics);
  w.Frame();
  Level().Sim_LevelStart();
  w.Storage().SetCurrentScore(120);
  Level().Sim_LevelComplete();
  Level().Sim_LevelFail();
  // The list is exact, so LevelLoaded, which would add "loaded 4", is not called here. The fail
  // still reports 120: completing does not clear the run score.
  EXPECT_THAT(analytics->calls, ElementsAre("init", "start 4", "complete 4 120", "fail 4 120"));
  EXPECT_TRUE(w.Game().AnalyticsInitialized());

  analytics->calls.clear();
  // The contexts are told while the scene still exists; first must not be used once it is
  // unloaded.
  w.Contexts().SceneUnloading(first);
  w.World().UnloadScene(first);
  w.LoadLevelInCode("2", 2, withAnalytics);
  w.Frame();
  Level().Sim_LevelStart();
  // The same recorder is bound again, yet no "init" comes, as start-up was already done in this
  // world.
  EXPECT_THAT(analytics->calls, ElementsAre("start 4"));
}

}  // namespace
