/*
 * Checks which build index the level loader picks for a stored level and what a request for the
 * next level does to the stored value and the active scene. Start prepares the build list, the
 * stored level and the settings, then creates the loader. Tests either ask the loader for an
 * index, which loads nothing, or fire LevelLoadNextSignal and look at the preferences, the active
 * scene and the log.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/scene/BuildList.h"
#include "framework/signals/LevelSignals.h"
#include "framework/support/FrameworkWorld.h"

namespace {

using LoadType = Qorvex::LevelSettings::LevelLoadType;

test::FrameworkSettings Levels(LoadType type, int totalLevels, int repeatFrom) {
  test::FrameworkSettings s;
  s.general.levelSettings.levelLoadType = type;
  s.general.levelSettings.totalLevels = totalLevels;
  s.general.levelSettings.repeatFrom = repeatFrom;
  return s;
}

// A build list of `levels` level scenes (all the same small file) after the boot scene.
engine::BuildList LevelScenes(int levels) {
  // The boot scene takes index 0, so level n is found at build index n.
  std::vector<engine::BuildScene> scenes{{"Boot", "scenes/Empty.json"}};
  for (int i = 1; i <= levels; ++i) scenes.push_back({std::to_string(i), "scenes/Empty.json"});
  return engine::BuildList(std::move(scenes));
}

class LevelLoaderTest : public ::testing::Test {
 protected:
  // The stored level has to be written before MakeKeeper, because the loader remembers the level
  // it finds when it is created. buildLevels is separate from totalLevels so that a test can make
  // the build and the settings disagree.
  void Start(const test::FrameworkSettings& settings, int storedLevel, int buildLevels) {
    w.UseTestContent().SetBuildList(LevelScenes(buildLevels));
    w.Prefs().SetInt("LEVELKEY", storedLevel);
    w.BuildProject(settings);
    w.MakeKeeper();
  }
  engine::Scene* Active() { return w.World().ActiveScene(); }

  test::FrameworkWorld w;
};

TEST_F(LevelLoaderTest, AuthoredLevelsInOrderThenUniformDrawsFromTheReplayRange) {
  struct Case {
    int total, repeatFrom, level;
    int low, high;  // the build indexes it may give
  };
  // A level equal to the total is still an authored one: with 20 levels, 20 gives 20, while 21 is
  // drawn from 5 to 20. If repeatFrom equals the total, the range has one value and the draw
  // always gives it.
  const Case cases[] = {
      {20, 5, 1, 1, 1},   {20, 5, 7, 7, 7},     {20, 5, 20, 20, 20},  {20, 5, 21, 5, 20},
      {20, 5, 31, 5, 20}, {10, 10, 11, 10, 10}, {10, 10, 57, 10, 10}, {10, 3, 11, 3, 10},
  };
  // No level scenes are needed in the build list, since this test asks for indexes and loads
  // nothing.
  Start(Levels(LoadType::SequenceThenRandom, 20, 5), 1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + "/" + std::to_string(c.repeatFrom) + " level " +
                 std::to_string(c.level));
    // The settings are read on every call, never cached.
    auto& settings =
        const_cast<Qorvex::LevelSettings&>(w.Project().Resolve<Qorvex::GeneralSettings>().levelSettings);
    settings.totalLevels = c.total;
    settings.repeatFrom = c.repeatFrom;
    std::set<int> seen;
    // The widest range has 16 values. With uniform draws, 400 of them miss one of these with a
    // chance of about one in ten billion.
    for (int draw = 0; draw < 400; ++draw) seen.insert(w.Loader().GetRefinedLevelToLoad(c.level));
    EXPECT_EQ(*seen.begin(), c.low);
    EXPECT_EQ(*seen.rbegin(), c.high);  // both ends of the range are drawn
    // Together with both ends this shows that there are no gaps: 5 to 20 has to give 16 different
    // values.
    EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1);
  }
}

TEST_F(LevelLoaderTest, NextAfterTheLastAuthoredLevelStoresOneMoreAndLoadsAReplay) {
  Start(Levels(LoadType::SequenceThenRandom, 10, 4), 10, 10);
  // The stored level keeps counting up while the scene comes from the replay range: the first
  // request stores 11, which is above 10, and loads one of the scenes 4 to 10.
  for (int stored = 11; stored <= 14; ++stored) {
    w.Bus().Fire<Qorvex::LevelLoadNextSignal>();
    EXPECT_EQ(w.Prefs().GetInt("LEVELKEY"), stored);
    ASSERT_NE(Active(), nullptr);
    EXPECT_GE(Active()->BuildIndex(), 4);
    EXPECT_LE(Active()->BuildIndex(), 10);
  }
  EXPECT_TRUE(w.Log().Contains(engine::LogLevel::Info, "LoadNextLevel"));
}

TEST_F(LevelLoaderTest, WithinTheAuthoredLevelsNextLoadsTheNextScene) {
  Start(Levels(LoadType::SequenceThenRandom, 3, 1), 1, 3);
  w.Bus().Fire<Qorvex::LevelLoadNextSignal>();
  EXPECT_EQ(w.Prefs().GetInt("LEVELKEY"), 2);
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->Name(), "2");
}

TEST_F(LevelLoaderTest, LoopMainNeitherAdvancesNorLoads) {
  Start(Levels(LoadType::LoopMain, 3, 1), 2, 3);
  engine::Scene* before = Active();
  w.Bus().Fire<Qorvex::LevelLoadNextSignal>();
  EXPECT_EQ(w.Prefs().GetInt("LEVELKEY"), 2);
  // The same scene object is still active, so it was not reloaded either.
  EXPECT_EQ(Active(), before);
  EXPECT_FALSE(w.Log().Contains("LoadNextLevel"));
}

TEST_F(LevelLoaderTest, TheSceneToLoadIsForTheLevelStoredWhenTheLoaderWasCreated) {
  Start(Levels(LoadType::SequenceThenRandom, 10, 1), 3, 10);
  // Changing the stored level afterwards does not reach the index that the existing loader gives.
  w.Storage().SetCurrentLevel(7);
  EXPECT_EQ(w.Loader().GetSceneIndexToLoad(), 3);
}

TEST_F(LevelLoaderTest, ALevelBeyondTheBuildListIsReportedAndNothingLoads) {
  // The settings promise five level scenes; the build has two.
  Start(Levels(LoadType::SequenceThenRandom, 5, 1), 2, 2);
  engine::Scene* before = Active();
  w.Bus().Fire<Qorvex::LevelLoadNextSignal>();
  // The stored level has moved on to 3 although no scene could be loaded for it; the failed load
  // does not roll it back.
  EXPECT_EQ(w.Prefs().GetInt("LEVELKEY"), 3);
  EXPECT_EQ(Active(), before);
  EXPECT_TRUE(w.Log().Contains(engine::LogLevel::Error, "build index 3 is outside the build list"));
}

TEST_F(LevelLoaderTest, AReplayRangeThatReachesTheBootSceneIsWarnedAbout) {
  Start(Levels(LoadType::SequenceThenRandom, 2, 0), 1, 2);
  std::set<int> seen;
  // Level 3 is above the total of 2, so each call draws from 0 to 2, and index 0 is the boot
  // scene.
  for (int draw = 0; draw < 100; ++draw) seen.insert(w.Loader().GetRefinedLevelToLoad(3));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));  // the values are trusted, as authored
  EXPECT_TRUE(w.Log().Contains(engine::LogLevel::Warning, "repeatFrom is 0"));
  EXPECT_EQ(w.Log().Count(engine::LogLevel::Warning), 1);  // once, not at every draw
}

}  // namespace
