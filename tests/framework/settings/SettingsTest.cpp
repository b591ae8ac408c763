/*
 * Checks the settings in two ways: the rules that tie level settings to the scene names of a
 * build, and the loading of settings assets from JSON. The first tests work on plain objects in
 * memory. The asset tests register the framework's types in a test world, then load either the
 * game's own content or a small folder written on the spot, and read both the values and the error
 * log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/scene/BuildList.h"
#include "framework/FrameworkTypes.h"
#include "framework/installers/GameInstaller.h"
#include "framework/settings/GameConfig.h"
#include "framework/settings/GameSettings.h"
#include "framework/settings/GeneralSettings.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using Qorvex::LevelSettings;
using LoadType = LevelSettings::LevelLoadType;

TEST(LevelSettingsValidate, TakesTheLargestNumberedSceneAndChecksTheLoadType) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    LoadType type;
    bool valid;
    int totalLevelsAfter;  // starts at 3
  };
  // Names that are whole numbers count by value, not by text: "10" beats "9" and gives 10. The
  // total may also fall, from 3 to 2 or even 0, so the old total is no lower bound; it stays 3
  // only when no usable number is found. Numbered scenes suit SequenceThenRandom and their absence
  // suits LoopMain.
  const Case cases[] = {
      {"numbered, sequence", {"Boot", "1", "2", "12", "Menu"}, LoadType::SequenceThenRandom, true, 12},
      {"none numbered, sequence", {"Boot", "Main"}, LoadType::SequenceThenRandom, false, 3},
      {"numbered, loop main", {"Boot", "1", "2"}, LoadType::LoopMain, false, 2},
      {"none numbered, loop main", {"Boot", "UI"}, LoadType::LoopMain, true, 3},
      {"order does not matter", {"7", "Boot", "3", "10", "9"}, LoadType::SequenceThenRandom, true, 10},
      {"mixed names are not numbers", {"Boot", "1a", "2 ", "", "4"}, LoadType::SequenceThenRandom, true, 4},
      {"scene 0 counts as numbered", {"0", "Boot"}, LoadType::SequenceThenRandom, true, 0},
      {"negatives never beat the start", {"-5", "Boot"}, LoadType::SequenceThenRandom, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelSettings settings;
    settings.totalLevels = 3;
    settings.levelLoadType = c.type;
    EXPECT_EQ(settings.Validate(c.names), c.valid);
    // The total is updated even when the check fails: numbered scenes with LoopMain return false
    // but still turn 3 into 2.
    EXPECT_EQ(settings.totalLevels, c.totalLevelsAfter);
    EXPECT_EQ(settings.ShowNotSyncMessage(c.names), !c.valid);
  }
}

TEST(LevelSettingsValidate, ReadsTheBuildListsSceneNames) {
  engine::BuildList build({{"Boot", "scenes/Boot.json"},
                           {"1", "scenes/1.json"},
                           {"5", "scenes/5.json"},
                           {"UI", "scenes/UI.json"}});
  LevelSettings settings;
  // Needed because the default type is LoopMain, for which numbered scenes are not valid.
  settings.levelLoadType = LoadType::SequenceThenRandom;
  EXPECT_TRUE(settings.Validate(build));
  // The highest number, 5, and not the count of numbered scenes, which is 2.
  EXPECT_EQ(settings.totalLevels, 5);
}

TEST(ModuleSettings, GetAnalyticsTurnsAnalyticsOnInARunningGame) {
  Qorvex::ModuleSettings settings;
  EXPECT_FALSE(settings.enableAnalytics);
  // Despite its name this changes the settings: the call itself switches the flag on.
  settings.GetAnalytics();
  EXPECT_TRUE(settings.enableAnalytics);
}

// The committed assets hold the defaults of new ones, and every field reads from content.
class SettingsAssetsTest : public ::testing::Test {
 protected:
  // The types must be registered before the first Load, since an asset names its type in its JSON.
  void SetUp() override { Qorvex::RegisterFrameworkTypes(assets().Types()); }
  engine::Assets& assets() { return t.World().Module<engine::Assets>(); }
  test::TestWorld t;
};

TEST_F(SettingsAssetsTest, TheGamesAssetsLoadWithTheirAuthoredValues) {
  auto game = assets().Load<Qorvex::GameSettings>("settings/GameSettings");
  auto general = assets().Load<Qorvex::GeneralSettings>("settings/GeneralSettings");
  auto config = assets().Load<Qorvex::GameConfig>("settings/GameConfig");
  ASSERT_TRUE(game && general && config);
  // Checked before the values: a field that fails to read keeps its default, so the comparisons
  // with defaults below could pass on a broken asset.
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 0);

  // A fresh object supplies the expected defaults, so changing one in code without the asset makes
  // the test fail.
  const Qorvex::VisualSettings v;
  EXPECT_EQ(game->visualSettings._sectionName, "Visual Settings");
  EXPECT_EQ(game->visualSettings.loadUI, v.loadUI);
  EXPECT_EQ(game->visualSettings.showLoseUIAfter, 2.0f);
  EXPECT_EQ(game->visualSettings.currencyPopupEase, engine::Ease::Linear);
  EXPECT_EQ(game->visualSettings.currencyMoveTime, v.currencyMoveTime);
  EXPECT_TRUE(game->moduleSettings.enableAnalytics);  // the one value the game sets: it reports its levels
  EXPECT_EQ(general->playerSettings.gameName, "Game Name");
  EXPECT_EQ(general->playerSettings.buildVersion, "1.0.0");
  EXPECT_FALSE(general->levelSettings.instantRestart);  // a fail shows the lose screen
  EXPECT_EQ(general->levelSettings.levelLoadType,
            LoadType::SequenceThenRandom);  // numbered levels, then replays
  // The game's own levels: at least one, and the replay range within them (the linter checks them
  // against the build list).
  EXPECT_GE(general->levelSettings.totalLevels, 1);
  EXPECT_GE(general->levelSettings.repeatFrom, 1);
  EXPECT_LE(general->levelSettings.repeatFrom, general->levelSettings.totalLevels);
  EXPECT_EQ(config->gameVariables.glassMultiplier, 2.0f);
  EXPECT_EQ(config->gameVariables.uniqueColorMultiplier, 5.0f);
  EXPECT_FALSE(config->gameVariables.removeGlassOnStep);

  auto installer = assets().Load<Qorvex::GameInstaller>("settings/GameInstaller");
  ASSERT_TRUE(installer);
  // This compares pointers, not contents: the installer's reference and the direct load must give
  // one object.
  EXPECT_EQ(installer->gameSettings, game);  // the same shared asset
  EXPECT_EQ(installer->generalSettings, general);
}

TEST_F(SettingsAssetsTest, AWrongValueIsReportedWithItsFieldAndKeepsTheDefault) {
  test::TempFolder folder;
  std::filesystem::create_directories(folder / "settings");
  // One good value sits between two bad ones, an unknown enum name and text where a number
  // belongs, to show that a bad field does not stop the others from being read.
  test::WriteFile(folder / "settings/GeneralSettings.json",
                  R"({"type": "GeneralSettings",
                      "levelSettings": {"levelLoadType": "Shuffle", "totalLevels": 20, "repeatFrom": "five"}})");
  assets().Root().SetFolder(folder.Path());
  auto general = assets().Load<Qorvex::GeneralSettings>("settings/GeneralSettings");
  // Field errors do not fail the load: the asset still comes back, with 20 read and the two bad
  // fields at their defaults, LoopMain and 0.
  ASSERT_TRUE(general);
  EXPECT_EQ(general->levelSettings.totalLevels, 20);
  EXPECT_EQ(general->levelSettings.levelLoadType, LoadType::LoopMain);
  EXPECT_EQ(general->levelSettings.repeatFrom, 0);
  // The error gives the path from the asset's root, so a field inside a nested section can be
  // found.
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, "/levelSettings/levelLoadType"));
  EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, "/levelSettings/repeatFrom"));
}

}  // namespace
