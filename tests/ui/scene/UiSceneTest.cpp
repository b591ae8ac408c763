// The "UI" scene of the game's content loaded over a level built in code, whose UIManager brings up
// the level HUD template: the HUD shows on the first press and the screens follow the level's end.
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/signals/SignalConnection.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "framework/installers/UIManager.h"
#include "framework/signals/LevelSignals.h"
#include "framework/support/FrameworkWorld.h"
#include "ui/UiTypes.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/hud/GameUI.h"
#include "ui/hud/UIUtils.h"
#include "ui/score/FinalScoreUI.h"
#include "ui/screens/LoseUI.h"
#include "ui/screens/PreGameUI.h"
#include "ui/screens/RestartButton.h"
#include "ui/screens/WinUI.h"

namespace {

using engine::ui::Text;
using engine::ui::View;

// Loads the game's "UI" scene over a level made in code and follows its screens through a level:
// before the first press, during play, after a win and after a failure. Load prepares settings,
// stored level and HUD template, then adds the scene; the tests press the pointer or fire level
// signals, run frames, and read views and texts by object name or path. Each test gets a new
// fixture and so a new world. The restart button is tested apart from the fixture, in worlds of
// its own, because its click replaces the active scene.
class UiScene : public ::testing::Test {
 protected:
  void Load(const test::FrameworkSettings& settings = {}) {
    // Comes before any content is loaded, since the template and scene files name UI components by
    // type and those names have to be known by then.
    Farebolt::UI::RegisterUiTypes(w.World().Module<engine::Assets>().Types());
    w.BuildProject(settings);
    w.MakeKeeper();
    // Stored before the level and the UI exist, because the screens take their "LEVEL 3" texts
    // from it.
    w.Storage().SetCurrentLevel(3);
    auto hud = w.World().Module<engine::Assets>().Load<engine::Template>("templates/ui/LevelHud");
    // A failed ASSERT leaves only Load, not the test that called it, so the first failure in the
    // output is the one to look at.
    ASSERT_NE(hud, nullptr);
    w.LoadLevelInCode("3", 3, [&](engine::Scene& scene) {
      engine::GameObject& ui = w.World().CreateObject("UIManager", {.scene = &scene, .dormant = true});
      // Set while the object is dormant, so the manager already has its HUD template when the
      // level comes alive.
      ui.AddComponent<Qorvex::UIManager>().mainCanvas = hud;
    });
    ASSERT_TRUE(w.World().Module<engine::SceneManager>().LoadScene("UI", engine::LoadSceneMode::Additive));
    w.Frame();
    ASSERT_TRUE(w.World().Module<engine::SceneManager>().IsSceneLoaded("UI"));
  }
  // Finds inactive objects too (the true argument), as a screen may be hidden when a test asks for
  // it.
  template <class T>
  T& Find() {
    T* found = w.World().FindObjectOfType<T>(true);
    EXPECT_NE(found, nullptr);
    return *found;
  }
  View& ViewOf(const char* object) {
    engine::GameObject* go = w.World().Find(object, true);
    EXPECT_NE(go, nullptr) << object;
    return *go->GetComponent<View>();
  }
  // The path is relative to the component's own object and uses slashes for deeper children, so
  // renaming an object in the content breaks these lookups.
  Text& TextOf(const engine::Component& c, const char* path) {
    engine::Transform* t = c.GetTransform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return *t->GetGameObject().GetComponent<Text>();
  }
  // A frame runs after the press and another after the release, so each is handled in a frame of
  // its own rather than the two cancelling out.
  void PressAndRelease() {
    w.Pointer().Press({540, 900});
    w.Frame();
    w.Pointer().Release();
    w.Frame();
  }

  test::FrameworkWorld w;
};

TEST_F(UiScene, LoadsWithoutContentErrorsAndShowsThePreGameScreen) {
  Load();
  // The scene and the template are the game's own content, so an error logged while loading either
  // of them fails here.
  EXPECT_EQ(w.Log().Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(TextOf(Find<Qorvex::PreGameUI>(), "Level").text, "LEVEL 3");
  EXPECT_TRUE(ViewOf("PreGame").IsVisible());
  EXPECT_TRUE(ViewOf("Hud").IsHidden());
  EXPECT_TRUE(ViewOf("Currency").IsVisible());
  EXPECT_TRUE(ViewOf("Win").IsHidden());
  EXPECT_TRUE(ViewOf("Lose").IsHidden());
  EXPECT_TRUE(ViewOf("Loading").IsHidden());  // showLoadingUI is off by default
  // The level's container binds UIUtils from the HUD template.
  EXPECT_NE(w.Contexts().For(*w.World().Find("Level", true)).TryResolve<Qorvex::UIUtils>(), nullptr);
}

TEST_F(UiScene, TheFirstPressShowsTheHudAndAWinRunsTheWinScreen) {
  Load();
  int next = 0;
  // The handler captures next by reference; next is declared first and is therefore destroyed
  // after the connection.
  auto nextConnection = w.Bus().Connect<Qorvex::LevelLoadNextSignal>([&] { ++next; });
  PressAndRelease();
  w.Frames(60);
  EXPECT_TRUE(ViewOf("Hud").IsVisible());
  EXPECT_TRUE(ViewOf("PreGame").IsHidden());
  EXPECT_TRUE(ViewOf("Tutorial").IsHidden());
  EXPECT_TRUE(ViewOf("Currency").IsHidden());
  Qorvex::GameUI& hud = Find<Qorvex::GameUI>();
  EXPECT_EQ(TextOf(hud, "LevelBox/CurrentLevel/Number").text, "3");
  EXPECT_EQ(TextOf(hud, "LevelBox/NextLevel/Number").text, "4");
  EXPECT_EQ(TextOf(hud, "LevelBox/Title").text, "LEVEL 3");

  w.Storage().SetCurrentScore(120);
  w.Frames(30);
  // The score was written to storage, not sent to the HUD, so the text has to follow storage
  // within these 30 frames.
  EXPECT_EQ(TextOf(hud, "ScoreBox/Score").text, "120");
  w.Bus().Fire(Qorvex::GamePopupSignal{.WorldPosition = {540, 900, 0}, .Message = "+10"});
  w.Bus().Fire(Qorvex::ProgressUpdateSignal{.Progress = 1.0f});

  w.Bus().Fire(Qorvex::LevelCompleteSignal{});  // the level manager banks the score as currency
  // Checked with no frame in between: banking happens inside Fire, so the win screen starts with
  // the new total already in storage.
  EXPECT_EQ(w.Storage().Currency(), 120);
  w.Frames(60);
  EXPECT_TRUE(ViewOf("Hud").IsHidden());
  EXPECT_TRUE(ViewOf("Currency").IsVisible());
  EXPECT_TRUE(ViewOf("Win").IsVisible());
  Qorvex::WinUI& win = Find<Qorvex::WinUI>();
  EXPECT_EQ(TextOf(win, "Victory/Level").text, "LEVEL 3 COMPLETE");
  w.Frames(4 * 60);  // the panel, the count-up and the twelve coins
  Qorvex::FinalScoreUI& panel = Find<Qorvex::FinalScoreUI>();
  // The 120 points give twelve coins at ten points each. By now the score count has ended and the
  // coins have flown.
  EXPECT_EQ(TextOf(panel, "Score").text, "120");
  EXPECT_EQ(TextOf(panel, "Coins").text, "+120");  // the coins banked, as the counter now shows
  EXPECT_EQ(Find<Qorvex::CurrencyUI>().Currency(), 120);
  EXPECT_EQ(panel.GetTransform().ChildCount(), 4);  // the coins are gone

  auto* button =
      win.GetTransform().Find("Victory/ContinueButton")->GetGameObject().GetComponent<engine::ui::Button>();
  // Click returns whether the button took the click, and the signal is counted before Click
  // returns, so no frame is needed before the next check.
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(next, 1);
}

TEST_F(UiScene, AFailShowsTheLoseScreenAndRetryAsksForTheSameLevel) {
  test::FrameworkSettings settings;
  // With the default settings a failure asks for the reload at once, as the next test shows, and
  // the lose screen would never get its turn.
  settings.general.levelSettings.instantRestart = false;
  Load(settings);
  int same = 0;
  auto sameConnection = w.Bus().Connect<Qorvex::LevelLoadSameSignal>([&] { ++same; });
  PressAndRelease();
  w.Frames(30);
  w.Bus().Fire(Qorvex::LevelFailSignal{});
  w.Frames(60);
  EXPECT_TRUE(ViewOf("Hud").IsVisible());  // a failed level keeps the HUD
  EXPECT_TRUE(ViewOf("Currency").IsVisible());
  // 60 frames after the failure it is still too early; 150 frames after it the 2 s delay has
  // passed and the screen is up.
  EXPECT_TRUE(ViewOf("Lose").IsHidden());
  w.Frames(90);  // showLoseUIAfter 2 s
  EXPECT_TRUE(ViewOf("Lose").IsVisible());
  Qorvex::LoseUI& lose = Find<Qorvex::LoseUI>();
  EXPECT_EQ(TextOf(lose, "Fail").text, "LEVEL 3 FAIL");
  // Full size again, so an opening animation, if it scales the screen, must be over by now.
  EXPECT_EQ(lose.GetTransform().LocalScale().x, 1.0f);
  auto* retry = lose.GetTransform().Find("RetryButton")->GetGameObject().GetComponent<engine::ui::Button>();
  EXPECT_TRUE(retry->Click());
  EXPECT_EQ(same, 1);
}

TEST_F(UiScene, WithInstantRestartAFailReloadsAtOnce) {
  Load();
  int same = 0;
  auto sameConnection = w.Bus().Connect<Qorvex::LevelLoadSameSignal>([&] { ++same; });
  PressAndRelease();
  w.Bus().Fire(Qorvex::LevelFailSignal{});
  // No frame runs after the signal: the reload request is sent from within Fire.
  EXPECT_EQ(same, 1);
}

// Clicks a button once, from inside a frame, as the pointer's events do.
class Clicker : public engine::Behaviour {
 public:
  // Belongs to the scene that the click unloads, hence a Ref that is asked for its object and
  // tested for null on every update.
  engine::Ref<engine::ui::Button> target;
  bool clicked = false;
  // Tries again each frame until Click returns true, then stops for good. Without the flag the
  // reloaded world could be clicked a second time.
  void Update() override {
    if (engine::ui::Button* b = target.Get(); b && !clicked) clicked = b->Click();
  }
};

// The restart button reloads the active scene and brings the "UI" scene back after it.
TEST(RestartButton, ReloadsTheActiveSceneAndLoadsTheUiSceneAgainWhenAsked) {
  // A new world for each setting, so nothing loaded in the first round can make the second one
  // pass.
  for (bool loadUI : {true, false}) {
    test::FrameworkWorld w;
    Farebolt::UI::RegisterUiTypes(w.World().Module<engine::Assets>().Types());
    test::FrameworkSettings settings;
    settings.game.visualSettings.loadUI = loadUI;
    w.BuildProject(settings);
    auto& scenes = w.World().Module<engine::SceneManager>();
    // Both names lead to the same file, which gives "Main" real content without needing a level.
    scenes.SetBuildList(engine::BuildList({{"Main", "scenes/UI.json"}, {"UI", "scenes/UI.json"}}));
    scenes.LoadScene("Main", engine::LoadSceneMode::Single);
    scenes.LoadScene("UI", engine::LoadSceneMode::Additive);
    // No frame has run since the two loads, so a load asked for outside a frame is complete at
    // once. The click below is made inside a frame, where loading waits for the frame's end.
    engine::Scene* main = scenes.GetSceneByName("Main");
    ASSERT_NE(main, nullptr);
    engine::GameObject& o = w.World().CreateObject("Restart", {.scene = main, .dormant = true});
    o.AddComponent<engine::ui::Button>();
    o.AddComponent<Qorvex::RestartButton>();
    // Injection comes before waking, so the button has its dependencies when its start-up code
    // runs.
    w.Project().InjectGameObject(o);
    w.World().Awaken(o);
    engine::GameObject& clicker = w.World().CreateObject("Clicker");
    // The reload clears the active scene. The clicker must survive it, because the reference click
    // is read after the frame.
    w.World().DontDestroyOnLoad(clicker);
    Clicker& click = clicker.AddComponent<Clicker>();
    click.target = o.GetComponent<engine::ui::Button>();
    w.Frame();  // the click; both loads happen at the end of this frame
    ASSERT_TRUE(click.clicked);
    EXPECT_TRUE(scenes.IsSceneLoaded("Main"));
    // With loadUI off, the false result shows that the reload removed the added "UI" scene and
    // that nothing brought it back.
    EXPECT_EQ(scenes.IsSceneLoaded("UI"), loadUI);
    EXPECT_EQ(w.World().Find("Restart", true), nullptr);  // the old scene went
  }
}

}  // namespace
