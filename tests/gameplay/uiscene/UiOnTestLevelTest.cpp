// The game's "UI" scene beside the gameplay test level, driven by the recorded win and lose runs:
// the HUD comes up with the first tap, the win screen follows the boarding, and after a failure the
// instant restart brings the level and the shared screens back.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/WorldWiring.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/PointerRecording.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "framework/level/GameState.h"
#include "framework/storage/StorageManager.h"
#include "game/session/GameSession.h"
#include "support/TempFolder.h"
#include "ui/hud/GameUI.h"
#include "ui/score/BoardedMultiplier.h"
#include "ui/score/Star.h"
#include "ui/score/StarRating.h"
#include "ui/screens/PreGameUI.h"

namespace {

class UiOnTestLevel : public ::testing::Test {
 protected:
  void Start(const char* recording) {
    engine::WireWorld(*world, &preferences);
    session = std::make_unique<Farebolt::Session::GameSession>(*world, preferences,
                                                               engine::DataFolder(folder.Path()));
    session->Compose();
    auto replay = engine::PointerRecording::Load(FAREBOLT_SOURCE_DIR "/tests/gameplay/play/data/" +
                                                 std::string(recording));
    ASSERT_TRUE(replay.has_value());
    world->Module<engine::Input>().PlayBack(std::move(*replay));
    ASSERT_TRUE(session->LoadScene("TestLevel"));  // the kit scene the recordings were made on
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(1.0f / 60.0f);
  }
  // Frames until the level's outcome is heard (at most a minute).
  void UntilOutcome() {
    for (int i = 0; i < 3600 && !session->Outcome(); ++i) Frames(1);
    ASSERT_TRUE(session->Outcome().has_value());
  }
  engine::ui::View& ViewOf(const char* name) {
    engine::GameObject* go = world->Find(name, true);
    EXPECT_NE(go, nullptr) << name;
    return *go->GetComponent<engine::ui::View>();
  }
  const std::string& TextAt(const char* object, const char* path) {
    return world->Find(object, true)
        ->GetTransform()
        .Find(path)
        ->GetGameObject()
        .GetComponent<engine::ui::Text>()
        ->text;
  }

  engine::LogCapture log;
  test::TempFolder folder;
  engine::Preferences preferences;
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  std::unique_ptr<Farebolt::Session::GameSession> session;

  void TearDown() override {
    session.reset();
    world.reset();
  }
};

TEST_F(UiOnTestLevel, TheHudShowsOnTheFirstTapAndTheWinScreenAfterBoarding) {
  Start("TestLevelWin.txt");
  auto& scenes = world->Module<engine::SceneManager>();
  ASSERT_TRUE(scenes.IsSceneLoaded("UI"));  // beside the level, before its first frame
  EXPECT_TRUE(ViewOf("PreGame").IsVisible());
  EXPECT_EQ(TextAt("PreGame", "Level"), "LEVEL 1");
  EXPECT_EQ(world->Find("Hud", true), nullptr);  // the level's UIManager makes it on its first frame

  Frames(90);  // the recording taps in the first frame
  EXPECT_TRUE(ViewOf("Hud").IsVisible());
  EXPECT_TRUE(ViewOf("PreGame").IsHidden());
  EXPECT_EQ(TextAt("Hud", "LevelBox/CurrentLevel/Number"), "1");

  UntilOutcome();
  EXPECT_EQ(*session->Outcome(), Qorvex::GameState::Complete);
  const int score = session->Storage().CurrentScore();
  EXPECT_GT(score, 0);
  Frames(5 * 60);  // the win panel, the count-up and the coins
  EXPECT_TRUE(ViewOf("Hud").IsHidden());
  EXPECT_TRUE(ViewOf("Win").IsVisible());
  EXPECT_EQ(TextAt("Win", "Victory/Level"), "LEVEL 1 COMPLETE");
  EXPECT_EQ(TextAt("Win", "Victory/FinalScore/Score"), std::to_string(score));
  EXPECT_TRUE(ViewOf("Currency").IsVisible());
  EXPECT_EQ(TextAt("Currency", "Box/Amount"), std::to_string(session->Storage().Currency()));
  // The coin row shows what the counter gained; the stars follow the multiplier boarded.
  EXPECT_EQ(TextAt("Win", "Victory/FinalScore/Coins"), "+" + std::to_string(score));
  auto* rating = world->Find("Win", true)
                     ->GetTransform()
                     .Find("Victory/Stars")
                     ->GetGameObject()
                     .GetComponent<Farebolt::UI::StarRating>();
  ASSERT_NE(rating, nullptr);
  const auto& boarded = world->Module<Farebolt::UI::BoardedMultiplier>().Get();
  ASSERT_TRUE(boarded.has_value());
  EXPECT_EQ(rating->Stars(), Farebolt::UI::StarRating::StarsFor(boarded->active, boarded->start));
  int filled = 0;
  for (const auto& star : rating->stars.Get()->_stars)
    filled += dynamic_cast<Qorvex::Star*>(star.Get())->starFill.Get()->FillAmount() == 1.0f;
  EXPECT_EQ(filled, rating->Stars());
  for (const auto& line : log.Lines()) {  // the screens and the HUD report no problem
    if (line.level == engine::LogLevel::Info) continue;
    EXPECT_EQ(line.text.find("UI"), std::string::npos) << line.text;
  }
}

// The shipped settings keep the failed level up: the fall, a beat, then the lose screen; its retry
// reloads the level with the shared screens beside it.
TEST_F(UiOnTestLevel, AFailureShowsTheLoseScreenAndItsRetryBringsTheScreensBack) {
  Start("TestLevelLose.txt");
  Frames(90);
  EXPECT_TRUE(ViewOf("Hud").IsVisible());
  UntilOutcome();
  EXPECT_EQ(*session->Outcome(), Qorvex::GameState::Fail);
  auto& scenes = world->Module<engine::SceneManager>();
  Frames(60);
  EXPECT_TRUE(ViewOf("Lose").IsHidden());  // the beat: the commuter falls, nothing covers it
  Frames(90);                              // showLoseUIAfter 2 s
  EXPECT_TRUE(ViewOf("Lose").IsVisible());
  EXPECT_EQ(TextAt("Lose", "Fail"), "LEVEL 1 FAIL");
  auto* retry = world->Find("Lose", true)
                    ->GetTransform()
                    .Find("RetryButton")
                    ->GetGameObject()
                    .GetComponent<engine::ui::Button>();
  ASSERT_NE(retry, nullptr);
  EXPECT_TRUE(retry->Click());
  Frames(3);  // the reload at the end of the click's frame, then "UI" again beside it
  ASSERT_TRUE(scenes.IsSceneLoaded("TestLevel"));
  ASSERT_TRUE(scenes.IsSceneLoaded("UI"));
  EXPECT_TRUE(ViewOf("PreGame").IsVisible());
  EXPECT_TRUE(ViewOf("Lose").IsHidden());
  EXPECT_TRUE(ViewOf("Hud").IsHidden());
  // One set of screens and one HUD: the level's loader did not load "UI" a second time.
  EXPECT_EQ(world->FindObjectsOfType<Qorvex::PreGameUI>(true).size(), 1u);
  EXPECT_EQ(world->FindObjectsOfType<Qorvex::GameUI>(true).size(), 1u);
  Frames(60);
  EXPECT_EQ(world->FindObjectsOfType<Qorvex::PreGameUI>(true).size(), 1u);
}

}  // namespace
