// The level bot on scenes made for it (tools/make-levels.py --test-scenes): a gate that a careful
// player waits for and a hold-always player walks into, commuters crossing where the walk begins,
// which only walking away from escapes, and a bonus run with a barrier sliding across the middle that
// only steering passes, with a better step gate on one side. A kept recording replays to the same end.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/session/GameSession.h"
#include "support/TempFolder.h"
#include "tools/bot/LevelBot.h"

namespace {

namespace fs = std::filesystem;
using Farebolt::Tools::BotOptions;
using Farebolt::Tools::BotPolicy;
using Farebolt::Tools::PlayLevel;

constexpr int kWaitWins = 1;
constexpr int kHoldWins = 2;
constexpr int kSteerWins = 3;

// The game's content with a build list of its own: the boot scene, the two scenes, the shared screens.
class BotScenes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test::TempFolder;
    const fs::path game = fs::path(FAREBOLT_SOURCE_DIR) / "content";
    const fs::path content = Content();
    fs::create_directories(content / "scenes");
    for (const auto& entry : fs::directory_iterator(game))
      if (entry.is_directory() && entry.path().filename() != "scenes")
        fs::create_directory_symlink(entry.path(), content / entry.path().filename());
    for (const char* scene : {"Boot.json", "UI.json"})
      fs::copy_file(game / "scenes" / scene, content / "scenes" / scene);
    const fs::path data = fs::path(FAREBOLT_SOURCE_DIR) / "tests" / "tools" / "bot" / "data";
    for (const char* scene : {"WaitWins.json", "HoldWins.json", "SteerWins.json"})
      fs::copy_file(data / scene, content / "scenes" / scene);
    test::WriteFile(content / "build.json", R"({"scenes": [{"name": "Boot", "file": "scenes/Boot.json"},
      {"name": "1", "file": "scenes/WaitWins.json"}, {"name": "2", "file": "scenes/HoldWins.json"},
      {"name": "3", "file": "scenes/SteerWins.json"},
      {"name": "UI", "file": "scenes/UI.json"}]})");
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static fs::path Content() { return folder_->Path() / "content"; }

  // Gives the runs the same content and the same 60 second limit, so within a test only the policy
  // makes the difference.
  static BotOptions Options(BotPolicy policy) {
    BotOptions options;
    options.policy = policy;
    options.content = Content();
    options.maxSeconds = 60.0;
    return options;
  }

 private:
  static test::TempFolder* folder_;
};

test::TempFolder* BotScenes::folder_ = nullptr;

TEST_F(BotScenes, TheLevelCountIsTheNumberedScenes) { EXPECT_EQ(Farebolt::Tools::LevelCount(Content()), 3); }

TEST_F(BotScenes, AtAGateWaitingWinsAndHoldingAlwaysFails) {
  const auto careful = PlayLevel(kWaitWins, Options(BotPolicy::Careful));
  EXPECT_EQ(careful.outcome, "Complete");
  // Completing alone would not show that the gate was noticed; at least one wait does.
  EXPECT_GE(careful.waits, 1) << "the gate should have made it wait";
  EXPECT_GE(careful.multiplier, 1.0f);
  const auto naive = PlayLevel(kWaitWins, Options(BotPolicy::HoldAlways));
  EXPECT_EQ(naive.outcome, "Fail");
  EXPECT_EQ(naive.waits, 0);
}

TEST_F(BotScenes, WhereStandingStillIsRunIntoTheCarefulBotKeepsWalking) {
  const auto careful = PlayLevel(kHoldWins, Options(BotPolicy::Careful));
  EXPECT_EQ(careful.outcome, "Complete");
  // This policy is able to wait, as the gate test shows, so zero waits means it chose to walk on.
  EXPECT_EQ(careful.waits, 0);
  EXPECT_EQ(PlayLevel(kHoldWins, Options(BotPolicy::HoldAlways)).outcome, "Complete");
}

TEST_F(BotScenes, OnABonusRunSteeringPassesTheBarrierThroughTheBetterGate) {
  const auto steered = PlayLevel(kSteerWins, Options(BotPolicy::Careful));
  EXPECT_EQ(steered.kind, "bonus");
  EXPECT_EQ(steered.scene, "SteerWins");
  ASSERT_EQ(steered.outcome, "Complete");
  EXPECT_EQ(steered.multiplier, 2.0f) << "it should have run through the x2 gate, not the x0.5 one";
  EXPECT_EQ(steered.score, 6) << "three coins, doubled";
  const auto naive = PlayLevel(kSteerWins, Options(BotPolicy::HoldAlways));
  EXPECT_EQ(naive.outcome, "Fail") << "the barrier sweeps the middle";
}

// The fastest run is never slower than the careful one, and the hesitant one never quicker.
TEST_F(BotScenes, TheFastestRunIsTheQuickestAndTheHesitantTheSlowest) {
  const auto fastest = PlayLevel(kWaitWins, Options(BotPolicy::Fastest));
  const auto careful = PlayLevel(kWaitWins, Options(BotPolicy::Careful));
  const auto hesitant = PlayLevel(kWaitWins, Options(BotPolicy::Hesitant));
  ASSERT_EQ(fastest.outcome, "Complete");
  ASSERT_EQ(hesitant.outcome, "Complete");
  EXPECT_LE(fastest.gameTime, careful.gameTime);
  EXPECT_GT(hesitant.gameTime, careful.gameTime);
}

TEST_F(BotScenes, ARunInAGivenDataFolderKeepsItsProgressThere) {
  test::TempFolder scratch;
  BotOptions options = Options(BotPolicy::Careful);
  options.dataDir = scratch.Path() / "player";
  ASSERT_EQ(PlayLevel(kHoldWins, options).outcome, "Complete");
  const std::string preferences = test::ReadFile(options.dataDir / "preferences.json");
  EXPECT_NE(preferences.find("\"LEVELKEY\": 2"), std::string::npos) << preferences;
}

// The recording plays back through the game's own replay to the same end and score.
TEST_F(BotScenes, ARecordedRunReplaysToTheSameOutcome) {
  test::TempFolder scratch;
  BotOptions options = Options(BotPolicy::Careful);
  options.recording = scratch.Path() / "run.txt";
  const auto run = PlayLevel(kWaitWins, options);
  // The frames and score of this run are the yardstick below, so there is no point in going on
  // without a completed one.
  ASSERT_EQ(run.outcome, "Complete");

  engine::CommandLine line;
  line.headless = true;
  line.dataDir = (scratch.Path() / "data").string();
  // The recording brings the pointer input; the seed has to be the recorded run's as well, or
  // random choices could differ.
  line.seed = options.seed;
  engine::Application app(line);
  engine::World& world = app.GetWorld();
  world.Module<engine::Assets>().Root().SetFolder(Content());
  Farebolt::Session::GameSession session(world, app.GetPreferences(), app.GetDataFolder());
  session.Compose();
  auto recording = engine::PointerRecording::Load(options.recording);
  ASSERT_TRUE(recording);
  // Handed over before the level loads and before the loop steps the world, so the input lines up
  // from the first stepped frame.
  world.Module<engine::Input>().PlayBack(std::move(*recording));
  ASSERT_TRUE(session.LoadLevel(kWaitWins));
  // Five spare frames let a late ending show as a wrong frame count. With 600 recorded frames and
  // an end at 603, the loop leaves at 603 and the comparison below fails; with no end at all it
  // gives up after 605.
  for (std::int64_t frame = 0; frame < run.frames + 5 && !session.Outcome(); ++frame)
    world.Step(1.0f / 60.0f);
  ASSERT_TRUE(session.Outcome());
  EXPECT_EQ(*session.Outcome(), Qorvex::GameState::Complete);
  EXPECT_EQ(world.GetTime().FrameCount(), run.frames);
  EXPECT_EQ(session.Storage().CurrentScore(), run.score);
}

}  // namespace
