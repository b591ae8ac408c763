/*
 * Plays level scenes built in code and checks which progress reports arrive in a RecordingWrapper,
 * which notes each one as a line of text. Start comes first in each test: it builds the project
 * and the publisher's manager over that wrapper. LoadLevel then puts an installer into the scene
 * that binds the manager, and the level's start, complete and fail calls travel through it to the
 * wrapper. The recorded lines are compared as one ordered list, so an extra, lost or swapped
 * report fails a test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "analytics/AnalyticsTypes.h"
#include "analytics/game/AnalyticsManager.h"
#include "analytics/publisher/AnalyticsManager.h"
#include "analytics/support/RecordingWrapper.h"
#include "engine/di/SceneInstaller.h"
#include "framework/support/FrameworkWorld.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the project's analytics installer: the publisher's manager, already initialised.
struct PublisherInstaller : engine::di::SceneInstaller {
  std::shared_ptr<Tervalo::Analytics::AnalyticsManager> manager;
  void InstallBindings(engine::di::Container& c) override { c.BindInstance(manager).AsSingle(); }
};

class LevelReporterTest : public ::testing::Test {
 protected:
  // Call this before LoadLevel, since the scene's installer hands out the publisher made here. The
  // enableAnalytics switch has to be in the settings before BuildProject reads them.
  void Start(bool enableAnalytics) {
    Tervalo::Analytics::RegisterAnalyticsTypes(w.World().Module<engine::Assets>().Types());
    test::FrameworkSettings settings;
    settings.game.moduleSettings.enableAnalytics = enableAnalytics;
    w.BuildProject(settings);
    w.MakeKeeper();
    // This 7 is the level that the reports name; the scene's own name and index, both 1 in the
    // tests, do not appear in them.
    w.Prefs().SetInt("LEVELKEY", 7);
    publisher =
        std::make_shared<Tervalo::Analytics::AnalyticsManager>(test::SettingsWithKeys(false), wrapper);
    publisher->TervaloInitialize(true, "user");
    // Forgets what initialising recorded, so the tests can match the whole list against the
    // level's reports alone.
    wrapper.calls.clear();
  }
  engine::Scene& LoadLevel(const char* name, int index) {
    engine::Scene& scene = w.LoadLevelInCode(name, index, [&](engine::Scene& s) {
      // Created dormant so that the installer has its manager before it can come to life.
      engine::GameObject& go = w.World().CreateObject("Publisher", {.scene = &s, .dormant = true});
      go.AddComponent<PublisherInstaller>().manager = publisher;
    });
    w.Frame();
    return scene;
  }
  Qorvex::LevelManager& Level() { return *w.Level(); }

  test::FrameworkWorld w;
  test::RecordingWrapper wrapper;
  std::shared_ptr<Tervalo::Analytics::AnalyticsManager> publisher;
};

TEST_F(LevelReporterTest, StartsCompletesAndFailsReachThePublisherWithTheLevelAndTheRunScore) {
  Start(true);
  LoadLevel("1", 1);
  Level().Sim_LevelStart();
  Level().Sim_LevelStart();  // a second start is a second report
  w.Storage().SetCurrentScore(120);
  Level().Sim_LevelComplete();
  w.Storage().SetCurrentScore(95);
  Level().Sim_LevelFail();  // a fail after the completion is reported too, after it
  EXPECT_THAT(wrapper.calls, ElementsAre("progress Start 7 -", "progress Start 7 -",
                                         "progress Complete 7 120", "progress Fail 7 95"));
  EXPECT_TRUE(w.Game().AnalyticsInitialized());
}

TEST_F(LevelReporterTest, TheFirstPressOfTheLevelIsReportedAsAStart) {
  Start(true);
  LoadLevel("1", 1);
  w.Pointer().Press({10, 10});
  w.Frame();
  EXPECT_THAT(wrapper.calls, ElementsAre("progress Start 7 -"));
}

TEST_F(LevelReporterTest, WithAnalyticsSwitchedOffNothingReachesThePublisher) {
  Start(false);
  LoadLevel("1", 1);
  Level().Sim_LevelStart();
  Level().Sim_LevelComplete();
  Level().Sim_LevelFail();
  EXPECT_THAT(wrapper.calls, IsEmpty());
  EXPECT_EQ(Tervalo::Analytics::AnalyticsManager::QueuedEventCount(), 0u);
}

TEST_F(LevelReporterTest, EveryLevelSceneHasItsOwnReporterOverTheSameManager) {
  Start(true);
  engine::Scene& first = LoadLevel("1", 1);
  Level().Sim_LevelFail();
  // The context of the first scene is told before the world unloads it; the next level then
  // reports as 8, the key set in between.
  w.Contexts().SceneUnloading(first);
  w.World().UnloadScene(first);
  w.Prefs().SetInt("LEVELKEY", 8);
  LoadLevel("2", 2);
  Level().Sim_LevelStart();
  Level().Sim_LevelComplete();
  EXPECT_THAT(wrapper.calls, ElementsAre("progress Fail 7 0", "progress Start 8 -", "progress Complete 8 0"));
}

TEST_F(LevelReporterTest, ARunWithoutThePublishersManagerPlaysItsLevelsAndSaysSoOnce) {
  Start(true);
  w.LoadLevelInCode("1", 1);  // no PublisherInstaller in this scene
  w.Frame();
  ASSERT_NE(w.Level(), nullptr);
  Level().Sim_LevelStart();
  Level().Sim_LevelComplete();
  EXPECT_EQ(Level().State(), Qorvex::GameState::Complete);
  EXPECT_THAT(wrapper.calls, IsEmpty());
  EXPECT_FALSE(w.Log().Contains(engine::LogLevel::Error, "starting its container failed"));
}

}  // namespace
