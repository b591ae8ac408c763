// The screens around a level: each screen's answer to each level signal, its buttons, its timings.
#include <gtest/gtest.h>

#include <vector>

#include "engine/signals/SignalConnection.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "framework/signals/LevelSignals.h"
#include "ui/screens/GlobalUI.h"
#include "ui/screens/IFinalScoreUI.h"
#include "ui/screens/LoadUI.h"
#include "ui/screens/LoseUI.h"
#include "ui/screens/PreGameExtendedUI.h"
#include "ui/screens/PreGameUI.h"
#include "ui/screens/TutorialUI.h"
#include "ui/screens/WinUI.h"
#include "ui/support/UiWorld.h"

namespace {

using engine::ui::Button;
using engine::ui::Text;
using engine::ui::View;

// Counts the fires of one signal on the project bus.
template <class Signal>
struct Fires {
  // The handler captures this, so a Fires has to stay where it was built: a copy or a move would
  // leave the bus counting into the old object. The tests declare it after the world, whose bus it
  // needs at construction.
  explicit Fires(test::UiWorld& w) : connection(w.Bus().Connect<Signal>([this] { ++count; })) {}
  int count = 0;
  engine::signals::SignalConnection connection;
};

struct PreGame {
  Qorvex::PreGameUI* ui;
  View* view;
  Button* start;
  Text* level;
};

// Builds the screen dormant, sets levelText, and only then brings the tree to life, because the
// screen writes its text as soon as it is enabled. With withText false both levelText and the
// returned level pointer stay null, so callers must not read level then.
PreGame MakePreGame(test::UiWorld& w, bool withText = true) {
  auto& root = w.Make("PreGame");
  PreGame p{};
  p.view = &root.AddComponent<View>();  // found by the screen: same object
  p.ui = &root.AddComponent<Qorvex::PreGameUI>();
  p.start = &w.Make("Start", &root).AddComponent<Button>();  // found: first button below
  if (withText) {
    p.level = &w.Make("Level", &root).AddComponent<Text>();
    p.ui->levelText = p.level;
  }
  w.Live(root);
  return p;
}

// Level 7 is stored before the screen goes live, so the first text comes from enabling alone, with
// no signal fired. Storing 8 is then followed by a LevelLoadSignal, which makes the screen read
// the storage again.
TEST(PreGameUI, WritesTheLevelWhenEnabledAndAtEachLoad) {
  test::UiWorld w;
  w.Storage().SetCurrentLevel(7);
  PreGame p = MakePreGame(w);
  EXPECT_EQ(p.level->text, "LEVEL 7");
  w.Storage().SetCurrentLevel(8);
  w.Bus().Fire(Qorvex::LevelLoadSignal{});
  EXPECT_EQ(p.level->text, "LEVEL 8");
}

TEST(PreGameUI, WithoutItsTextLogsAndWritesNothing) {
  test::UiWorld w;
  MakePreGame(w, false);
  EXPECT_TRUE(w.Log().Contains("levelText is null"));
}

// Three attempts to start give one signal. The hide needs game time, so the view is checked a
// second later, not right after the click.
TEST(PreGameUI, TheStartButtonStartsTheLevelOnce) {
  test::UiWorld w;
  Fires<Qorvex::LevelStartSignal> starts(w);
  PreGame p = MakePreGame(w);
  EXPECT_TRUE(p.start->Click());
  p.start->Click();   // the hiding view no longer takes presses
  p.ui->StartGame();  // nor does the screen itself
  EXPECT_EQ(starts.count, 1);
  w.Seconds(1.0f);
  EXPECT_TRUE(p.view->IsHidden());
}

TEST(PreGameUI, AStartFromElsewhereHidesItAndTheButtonThenDoesNothing) {
  test::UiWorld w;
  PreGame p = MakePreGame(w);
  Fires<Qorvex::LevelStartSignal> starts(w);
  w.Bus().Fire(Qorvex::LevelStartSignal{});  // the first touch
  EXPECT_TRUE(p.ui->LevelStarted());
  w.Seconds(1.0f);
  EXPECT_TRUE(p.view->IsHidden());
  // Bringing the view back lets it take presses again, so a click that does nothing now shows that
  // the screen itself ignores it after a start.
  p.view->InstantShow();
  p.start->Click();
  w.Bus().Fire(Qorvex::LevelStartSignal{});
  // The test fired the signal once before the click and once after it; a count of 3 would mean the
  // button had fired too.
  EXPECT_EQ(starts.count, 2);  // ours only
  // The second start signal must not hide the view again, since the level had already started.
  EXPECT_TRUE(p.view->IsVisible());
}

struct Badge {
  Qorvex::PreGameExtendedUI* ui;
  engine::ui::Image* image;
  View* view;
};

// The preference has to be set before this call if the badge should see it at startup: the flag is
// read during the one frame run here.
Badge MakeBadge(test::UiWorld& w) {
  auto& root = w.Make("PreGameExtended");
  Badge b{};
  b.view = &root.AddComponent<View>();
  b.ui = &root.AddComponent<Qorvex::PreGameExtendedUI>();
  b.image = &w.Make("Badge", &root).AddComponent<engine::ui::Image>();
  b.ui->shopNotificationImg = b.image;
  w.Live(root);
  w.Frame();  // Start reads the flag
  return b;
}

// Each stored value gets a world of its own, so no preference carries over to the next pass. The
// value 2 shows that the badge needs exactly 1 and not just something other than zero.
TEST(PreGameExtendedUI, TheStoredFlagOneShowsAPulsingBadge) {
  for (int stored : {-1, 0, 1, 2}) {  // -1: absent
    test::UiWorld w;
    if (stored >= 0) w.Prefs().SetInt("ISITEMAVAILABLE", stored);
    Badge b = MakeBadge(w);
    EXPECT_EQ(b.image->Enabled(), stored == 1) << stored;
    EXPECT_EQ(w.Prefs().HasKey("ISITEMAVAILABLE"), stored >= 0);  // reading writes nothing
    if (stored != 1) continue;
    // One pulse takes a second: half a second (30 frames) up to scale 1.2, then as long back down
    // to 1.
    w.Seconds(0.5f);
    EXPECT_NEAR(b.image->GetTransform().LocalScale().x, 1.2f, 0.01f);
    w.Seconds(0.5f);
    EXPECT_NEAR(b.image->GetTransform().LocalScale().x, 1.0f, 0.01f);
    // A quarter second into the next pulse the image is between the two scales. Turning the badge
    // off there must both disable it and put its scale back to exactly 1, which is why the last
    // check allows no tolerance.
    w.Seconds(0.25f);
    b.ui->SetNotificationOfShop(false);
    w.Seconds(0.3f);
    EXPECT_FALSE(b.image->Enabled());
    EXPECT_EQ(b.image->GetTransform().LocalScale().x, 1.0f);
  }
}

TEST(PreGameExtendedUI, RereadsTheFlagWhenTheViewChangesAndHidesOnStart) {
  test::UiWorld w;
  Badge b = MakeBadge(w);
  EXPECT_FALSE(b.image->Enabled());
  // The flag changes after startup, so nothing shows yet. The level start makes the view begin to
  // hide, and that change of state makes the screen read the flag, with no frame needed in
  // between.
  w.Prefs().SetInt("ISITEMAVAILABLE", 1);
  w.Bus().Fire(Qorvex::LevelStartSignal{});  // the hide reports IsHiding
  EXPECT_TRUE(b.image->Enabled());
  EXPECT_TRUE(b.ui->LevelStarted());
  w.Seconds(1.0f);
  EXPECT_TRUE(b.view->IsHidden());
}

TEST(TutorialAndLoadUI, HideOnLevelStartTheLoadCoverOnlyWhileItIsStillShowing) {
  // The world reads its settings while it is being built, so they are filled in before it is
  // declared.
  test::FrameworkSettings settings;
  settings.game.visualSettings.showLoadingUI = true;
  test::UiWorld w(settings);
  auto& tutorialObject = w.Make("Tutorial");
  View& tutorial = tutorialObject.AddComponent<View>();
  tutorialObject.AddComponent<Qorvex::TutorialUI>();
  auto& coverObject = w.Make("Loading");
  View& cover = coverObject.AddComponent<View>();
  cover.startHidden = true;
  coverObject.AddComponent<Farebolt::UI::LoadUI>();
  auto& secondObject = w.Make("Loading2");
  View& second = secondObject.AddComponent<View>();
  second.showAnimation.fade.enabled = true;  // with no part on, a show would end at once
  second.hideAnimation.fade.enabled = true;
  secondObject.AddComponent<Farebolt::UI::LoadUI>();
  w.Live(tutorialObject);
  w.Live(coverObject);
  w.Live(secondObject);
  EXPECT_TRUE(cover.IsVisible());  // shown at once, no animation
  // This cover is already visible, so it is hidden first to let Show begin a real animation. The
  // start signal then finds it halfway through showing, while the other cover is fully visible and
  // must stay.
  second.InstantHide();
  second.Show();  // as if its show animation were running
  w.Bus().Fire(Qorvex::LevelStartSignal{});
  w.Seconds(1.0f);
  EXPECT_TRUE(tutorial.IsHidden());
  EXPECT_TRUE(cover.IsVisible());
  EXPECT_TRUE(second.IsHidden());
}

TEST(LoadUI, StaysAsAuthoredWhenTheSettingIsOff) {
  test::UiWorld w;
  auto& o = w.Make("Loading");
  View& cover = o.AddComponent<View>();
  cover.startHidden = true;
  o.AddComponent<Farebolt::UI::LoadUI>();
  w.Live(o);
  EXPECT_TRUE(cover.IsHidden());
}

// A final-score panel that records what the win screen asks of it, and when.
class FakePanel : public engine::Behaviour, public Qorvex::IFinalScoreUI {
 public:
  void Prepare(int entity, int score) override {
    prepared.push_back({entity, score});
    preparedAt = GetWorld().GetTime().GameTime();
  }
  // Calls the callback before returning, so for the win screen a fake panel finishes its reveal at
  // once. An empty callback is skipped.
  void Show(std::function<void()> onComplete) override {
    ++shows;
    shownAt = GetWorld().GetTime().GameTime();
    if (onComplete) onComplete();
  }
  struct Values {
    int entity, score;
  };
  std::vector<Values> prepared;
  int shows = 0;
  // Stays at -1 until the matching call stores the game time.
  float preparedAt = -1.0f, shownAt = -1.0f;
};

struct Win {
  Qorvex::WinUI* ui;
  View* view;
  engine::GameObject* panel;
  FakePanel *a, *b, *inactive;
  Text* level;
  Button* button;
};

// Puts one fake on the panel object itself, one on a child and one on an inactive child. The child
// is switched off before the screen starts, because the list of panels is collected in the frame
// run here. The button is not handed to the screen, which has to find it below its own object.
Win MakeWin(test::UiWorld& w) {
  auto& root = w.Make("Win");
  Win s{};
  s.view = &root.AddComponent<View>();
  s.view->startHidden = true;
  s.ui = &root.AddComponent<Qorvex::WinUI>();
  s.panel = &w.Make("Panel", &root);
  s.a = &s.panel->AddComponent<FakePanel>();
  s.b = &w.Make("Second", s.panel).AddComponent<FakePanel>();
  auto& off = w.Make("Off", s.panel);
  s.inactive = &off.AddComponent<FakePanel>();
  off.SetActive(false);
  s.level = &w.Make("Level", &root).AddComponent<Text>();
  s.button = &w.Make("Continue", &root).AddComponent<Button>();
  s.ui->victoryPnl = s.panel;
  s.ui->levelText = s.level;
  w.Live(root);
  w.Frame();  // Start collects the panels
  return s;
}

TEST(WinUI, GrowsThePanelThenRevealsEveryActiveFinalScorePanel) {
  test::UiWorld w;
  w.Storage().SetCurrentLevel(7);
  w.Storage().SetTotalEntities(5);
  w.Storage().SetCurrentEntity(3);
  w.Storage().SetCurrentScore(250);
  Win s = MakeWin(w);
  EXPECT_EQ(s.ui->FinalScorePanels().size(), 2u);

  const float completeAt = w.World().GetTime().GameTime();
  w.Bus().Fire(Qorvex::LevelCompleteSignal{});
  w.Frame();  // showWinUIAfter 0: the delayed call runs in this frame
  EXPECT_EQ(s.level->text, "LEVEL 7 COMPLETE");
  EXPECT_FALSE(s.view->IsHidden());
  EXPECT_EQ(s.panel->GetTransform().LocalScale().x, 0.0f);
  for (FakePanel* p : {s.a, s.b}) {
    // An ASSERT, because the next lines read element 0, which an empty list does not have.
    ASSERT_EQ(p->prepared.size(), 1u);
    EXPECT_EQ(p->prepared[0].entity, 3);
    EXPECT_EQ(p->prepared[0].score, 250);
  }
  EXPECT_TRUE(s.inactive->prepared.empty());

  // The panel grows for 0.5 seconds, so 0.25 is half time and the curve gives 1 - sqrt(0.75),
  // about 0.134. One frame more or less moves the scale by about 0.019, just inside the tolerance.
  w.Seconds(0.25f);  // InCirc at half time: 1 - sqrt(1 - 0.25)
  EXPECT_NEAR(s.panel->GetTransform().LocalScale().x, 0.134f, 0.02f);
  EXPECT_EQ(s.a->shows, 0);
  w.Seconds(0.3f);
  EXPECT_EQ(s.panel->GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(s.a->shows, 1);
  EXPECT_EQ(s.b->shows, 1);
  // One frame for the delayed call plus 0.5 seconds of growth makes about 0.517. The tolerance is
  // slightly more than one frame.
  EXPECT_NEAR(s.a->shownAt - completeAt, 0.5f + 1.0f / 60.0f, 0.02f);
}

TEST(WinUI, TheContinueButtonLoadsTheNextLevelWhileTheScoreStillCounts) {
  test::UiWorld w;
  Fires<Qorvex::LevelLoadNextSignal> next(w);
  Win s = MakeWin(w);
  w.Bus().Fire(Qorvex::LevelCompleteSignal{});
  // Three frames are 0.05 seconds, so the panel is still growing when the button is pressed.
  w.Frames(3);
  EXPECT_TRUE(s.button->Click());
  EXPECT_EQ(next.count, 1);
}

TEST(WinUI, WhenDestroyedKillsItsOwnTweensAndLeavesTheOthers) {
  test::UiWorld w;
  Win s = MakeWin(w);
  auto& other = w.Make("Elsewhere");
  w.Live(other);
  auto& tweens = w.World().Module<engine::TweenManager>();
  // A tween on an unrelated object, to scale 3 in 2 seconds, serves as the control: if the screen
  // killed every tween, this one would stop short of 3.
  tweens.Scale(other.GetTransform(), 3.0f, 2.0f);
  w.Bus().Fire(Qorvex::LevelCompleteSignal{});
  // Five frames leave the panel's half-second growth unfinished, so the screen is destroyed while
  // its own tween is running.
  w.Frames(5);
  EXPECT_TRUE(tweens.IsTweening(s.panel->GetTransform()));
  w.World().Destroy(s.ui->GetGameObject());
  w.Frame();
  EXPECT_TRUE(tweens.IsTweening(other.GetTransform()));
  w.Seconds(2.0f);
  EXPECT_FLOAT_EQ(other.GetTransform().LocalScale().x, 3.0f);
}

// The two texts differ in whether their object is active; the inactive one keeps the font it had.
TEST(GlobalUI, SetsTheFontOfEveryActiveText) {
  test::UiWorld w;
  auto& root = w.Make("Root");
  auto& global = root.AddComponent<Qorvex::GlobalUI>();
  Text& shown = w.Make("Shown", &root).AddComponent<Text>();
  auto& off = w.Make("Off", &root);
  Text& hidden = off.AddComponent<Text>();
  off.SetActive(false);
  w.Live(root);
  global.SetFont("DejaVu Sans Bold");
  EXPECT_EQ(shown.font, "DejaVu Sans Bold");
  EXPECT_EQ(hidden.font, "");
}

struct Lose {
  View* view;
  Text* text;
  Button* retry;
};

Lose MakeLose(test::UiWorld& w) {
  auto& root = w.Make("Lose");
  Lose s{};
  s.view = &root.AddComponent<View>();
  s.view->startHidden = true;
  // With the scale part on, showing takes time, so a test can tell a view that has begun to show
  // from one that is fully visible.
  s.view->showAnimation.scale.enabled = true;
  auto& ui = root.AddComponent<Qorvex::LoseUI>();
  s.text = &w.Make("Text", &root).AddComponent<Text>();
  s.retry = &w.Make("Retry", &root).AddComponent<Button>();
  ui.losePnl = &root;
  // Despite its name, this text receives the fail line, such as LEVEL 4 FAIL.
  ui.levelCompleteText = s.text;
  w.Live(root);
  return s;
}

TEST(LoseUI, WithInstantRestartReloadsInsideTheFailAndNeverShows) {
  test::UiWorld w;  // instantRestart is on by default
  Fires<Qorvex::LevelLoadSameSignal> same(w);
  Lose s = MakeLose(w);
  w.Bus().Fire(Qorvex::LevelFailSignal{});
  // Checked with no frame after the signal, so the reload must have been fired from within the
  // handling of the fail.
  EXPECT_EQ(same.count, 1);
  w.Seconds(3.0f);
  EXPECT_TRUE(s.view->IsHidden());
  EXPECT_EQ(s.text->text, "");
}

TEST(LoseUI, OtherwiseShowsTheFailAfterTheDelayAndRetries) {
  test::FrameworkSettings settings;
  settings.general.levelSettings.instantRestart = false;
  settings.game.visualSettings.showLoseUIAfter = 2.0f;
  test::UiWorld w(settings);
  w.Storage().SetCurrentLevel(4);
  Fires<Qorvex::LevelLoadSameSignal> same(w);
  Lose s = MakeLose(w);
  w.Bus().Fire(Qorvex::LevelFailSignal{});
  // 1.9 seconds are 114 frames, short of the 120 that make up the delay; the 12 frames that follow
  // pass it.
  w.Seconds(1.9f);
  EXPECT_TRUE(s.view->IsHidden());
  EXPECT_EQ(same.count, 0);
  w.Seconds(0.2f);
  EXPECT_EQ(s.text->text, "LEVEL 4 FAIL");
  // Not hidden, rather than visible, because the scale animation is still running here.
  EXPECT_FALSE(s.view->IsHidden());
  w.Seconds(1.0f);
  EXPECT_TRUE(s.view->IsVisible());
  EXPECT_EQ(s.view->GetTransform().LocalScale().x, 1.0f);  // the show animation brings it to size
  EXPECT_TRUE(s.retry->Click());
  EXPECT_EQ(same.count, 1);
}

// Enabling, disabling and enabling again must leave one listener. If disabling did not remove it,
// the second enable would add another and a single click would ask for two reloads.
TEST(LoseUI, HearsItsRetryButtonOnlyWhileEnabledAndOnceAfterEachEnable) {
  test::UiWorld w;
  Fires<Qorvex::LevelLoadSameSignal> same(w);
  auto& root = w.Make("Lose");
  root.AddComponent<View>();
  auto& ui = root.AddComponent<Qorvex::LoseUI>();
  Button& retry = w.Make("Retry", &root).AddComponent<Button>();
  w.Live(root);
  ui.SetEnabled(false);
  EXPECT_EQ(retry.ListenerCount(), 0u);
  retry.Click();
  EXPECT_EQ(same.count, 0);
  ui.SetEnabled(true);
  ui.SetEnabled(false);
  ui.SetEnabled(true);
  EXPECT_EQ(retry.ListenerCount(), 1u);
  EXPECT_TRUE(retry.Click());
  EXPECT_EQ(same.count, 1);
}

}  // namespace
