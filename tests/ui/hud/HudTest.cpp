// The HUD: the short number format, the count-up routine, GameUI and CurrencyUI driven by signals.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/hud/GameUI.h"
#include "ui/hud/UIUtils.h"
#include "ui/support/UiWorld.h"

namespace {

using engine::ui::Image;
using engine::ui::Text;
using engine::ui::View;
using Qorvex::UIUtils;

// Goes from the plain number format through the count-up routine to complete HUD pieces built in
// code. For those pieces, values go in through Storage or as signals on the Bus, time moves with
// Seconds or Frames, and the results are read from texts, views and scales. The builders connect
// the component fields before making the root live. Storage values that should already be there
// when the display starts are set before the builder is called.
TEST(MakeKmb, FormatsAtTheBoundaries) {
  struct Case {
    int num;
    const char* text;
  };
  // Below 1000, negative numbers included, the digits are printed unchanged; INT_MIN is there
  // because it cannot be negated in an int. The unit is picked before rounding: 999999 is still
  // under a million, so its 999.999 thousands become "1000.0K" and not "1.0M".
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {-5, "-5"},
      {-1500, "-1500"},
      {INT_MIN, "-2147483648"},
      {1000, "1.0K"},
      {1500, "1.5K"},
      {1050, "1.0K"},  // the float quotient lies just below 1.05
      {2250, "2.3K"},  // an exact half goes up
      {12345, "12.3K"},
      {999999, "1000.0K"},
      {1000000, "1.0M"},
      {2500000, "2.5M"},
      {999999999, "1.0B"},  // as a float it is already 1e9
      {2000000000, "2.0B"},
      {INT_MAX, "2.1B"},
  };
  for (const Case& c : cases) EXPECT_EQ(UIUtils::MakeKmb(c.num), c.text) << c.num;
}

// The values are kept in the order reported, and completions are counted, not flagged, so a second
// completion would be noticed.
struct CountUp {
  std::vector<int> values;
  int completions = 0;
};

// Starts a count-up on a live UIUtils and records what it reports.
void Start(test::UiWorld& w, CountUp& out, int from, int to, float duration) {
  auto& o = w.Make("Utils");
  auto& utils = o.AddComponent<UIUtils>();
  // The component is made live before the routine is started on it.
  w.Live(o);
  // Both callbacks hold out by reference, so it has to exist for as long as the world is stepped.
  utils.StartRoutine(UIUtils::IncrementScore(
      w.World().GetTime(), from, to, duration, [&out](int v) { out.values.push_back(v); },
      [&out] { ++out.completions; }));
}

TEST(IncrementScore, CountsInWholeStepsFromTheFirstToTheLastValue) {
  struct Case {
    int from, to;
  };
  // Up, far up and down, then the extremes: from INT_MIN to INT_MAX the distance is 4294967295,
  // which does not fit an int, so the steps have to be worked out in a wider type.
  for (const Case c :
       {Case{10, 20}, Case{0, 1000000}, Case{20, 10}, Case{INT_MIN, INT_MAX}, Case{INT_MAX, 0}}) {
    test::UiWorld w;
    CountUp out;
    Start(w, out, c.from, c.to, 0.25f);
    // No frame has passed yet, so the first value was reported inside the starting call.
    ASSERT_EQ(out.values.size(), 1u);
    EXPECT_EQ(out.values.front(), c.from);
    // Five frames more than the count needs, so anything reported after the end would spoil the
    // totals below.
    w.Frames(20);
    EXPECT_EQ(out.completions, 1);
    EXPECT_EQ(out.values.back(), c.to);
    // 0.25 s at 60 frames a second: 15 steps, then the final value.
    EXPECT_EQ(out.values.size(), 16u) << c.from << " -> " << c.to;
    // Neighbours may be equal: from 10 to 20 there are 16 reports but only 11 different whole
    // numbers. Turning back or overshooting the target is not allowed.
    for (std::size_t i = 1; i < out.values.size(); ++i) {
      if (c.from <= c.to) {
        EXPECT_GE(out.values[i], out.values[i - 1]);
        EXPECT_LE(out.values[i], c.to);
      } else {
        EXPECT_LE(out.values[i], out.values[i - 1]);
        EXPECT_GE(out.values[i], c.to);
      }
    }
  }
}

TEST(IncrementScore, WithNoDurationReportsTheEndWithinTheStartingCall) {
  test::UiWorld w;
  CountUp out;
  Start(w, out, 3, 7, 0.0f);
  // The start value 3 is not reported at all, and no frame is stepped before the check.
  EXPECT_EQ(out.values, std::vector<int>{7});
  EXPECT_EQ(out.completions, 1);
}

// A HUD built in code: bar, level texts, score, entity counter with tick.
struct Hud {
  Qorvex::GameUI* ui;
  View* view;
  engine::ui::Progressor* bar;
  Text *current, *next, *score, *entity;
  Image *icon, *tick;
};

Hud MakeHud(test::UiWorld& w) {
  auto& root = w.Make("HUD");
  Hud h{};
  h.view = &root.AddComponent<View>();
  // Hidden at first, so that a visible view later is the work of the level start.
  h.view->startHidden = true;
  h.ui = &root.AddComponent<Qorvex::GameUI>();
  // Everything hangs below the root, which is the one object made live at the end.
  auto child = [&](const char* name) -> engine::GameObject& { return w.Make(name, &root); };
  h.bar = &child("Bar").AddComponent<engine::ui::Progressor>();
  // Without the animation the bar takes its value at once, so tests can read it straight after a
  // signal.
  h.bar->animateValue = false;
  h.current = &child("Current").AddComponent<Text>();
  h.next = &child("Next").AddComponent<Text>();
  h.score = &child("Score").AddComponent<Text>();
  h.entity = &child("Entity").AddComponent<Text>();
  h.icon = &child("Icon").AddComponent<Image>();
  h.tick = &child("Tick").AddComponent<Image>();
  h.ui->gameView = h.view;
  h.ui->progressor = h.bar;
  h.ui->currentLevel = h.current;
  h.ui->nextLevel = h.next;
  h.ui->scoreText = h.score;
  h.ui->entityText = h.entity;
  h.ui->entityImg = h.icon;
  h.ui->entityTickImg = h.tick;
  w.Live(root);
  w.Frame();  // Start
  return h;
}

TEST(GameUI, ShowsTheLevelOnStartAndHidesOnlyOnCompletion) {
  test::UiWorld w;
  // The level and the total are stored before the HUD exists, so it has to fetch them from
  // Storage.
  w.Storage().SetCurrentLevel(7);
  w.Storage().SetTotalEntities(3);
  Hud h = MakeHud(w);
  EXPECT_FALSE(h.tick->Enabled());
  // Moves the bar away from zero first; otherwise the reset at level start could not be seen.
  w.Bus().Fire(Qorvex::ProgressUpdateSignal{.Progress = 0.4f});
  EXPECT_FLOAT_EQ(h.bar->Value(), 0.4f);

  w.Bus().Fire(Qorvex::LevelStartSignal{});
  EXPECT_FLOAT_EQ(h.bar->Value(), 0.0f);
  EXPECT_EQ(h.current->text, "7");
  EXPECT_EQ(h.next->text, "8");
  EXPECT_EQ(h.entity->text, "0/3");
  // Leaves time for the show animation to finish, since IsVisible is about the finished state.
  w.Seconds(1.0f);
  EXPECT_TRUE(h.view->IsVisible());

  w.Bus().Fire(Qorvex::LevelFailSignal{});
  w.Seconds(1.0f);
  EXPECT_TRUE(h.view->IsVisible());
  w.Bus().Fire(Qorvex::LevelCompleteSignal{});
  w.Seconds(1.0f);
  EXPECT_TRUE(h.view->IsHidden());
}

TEST(GameUI, CountsTheScoreUpAndTheLastCountUpWins) {
  test::UiWorld w;
  Hud h = MakeHud(w);
  w.Storage().SetCurrentScore(10);
  w.Seconds(0.5f);
  EXPECT_EQ(h.score->text, "10");
  w.Storage().SetCurrentScore(20);
  EXPECT_EQ(h.score->text, "10");  // the first value is the shown one
  // Seven frames are about 0.12 seconds, part of the way through the count, so the value lies
  // strictly between 10 and 20.
  w.Frames(7);
  EXPECT_GT(h.ui->Score(), 10);
  EXPECT_LT(h.ui->Score(), 20);
  // The new count replaces the one still running; the text has to settle on 50, with no late
  // report of 20 left on it.
  w.Storage().SetCurrentScore(50);  // while the first still runs
  w.Seconds(0.5f);
  EXPECT_EQ(h.score->text, "50");
}

TEST(GameUI, PulsesTheIconWhenTheCountGrowsAndShowsTheTickAtTheTotal) {
  test::UiWorld w;
  w.Storage().SetTotalEntities(3);
  Hud h = MakeHud(w);
  w.Storage().SetCurrentEntity(1);
  // Going from 0 to 1 starts a pulse too. Waiting it out makes the next one begin at normal scale.
  w.Seconds(0.6f);
  w.Storage().SetCurrentEntity(2);
  EXPECT_EQ(h.entity->text, "2/3");
  w.Seconds(0.25f);
  // The pulse doubles the icon by about 0.25 seconds and is back at normal size by 0.55.
  EXPECT_NEAR(h.icon->GetTransform().LocalScale().x, 2.0f, 0.01f);
  w.Seconds(0.3f);
  EXPECT_NEAR(h.icon->GetTransform().LocalScale().x, 1.0f, 0.01f);
  EXPECT_TRUE(h.entity->Enabled());
  w.Storage().SetCurrentEntity(3);
  // Reaching the total swaps the text for the tick at once, without a frame in between.
  EXPECT_FALSE(h.entity->Enabled());
  EXPECT_TRUE(h.tick->Enabled());
}

TEST(GameUI, WithNoEntitiesTheTickShowsAtLevelStart) {
  test::UiWorld w;
  Hud h = MakeHud(w);
  // None out of none already counts as complete, so the tick does not wait for a first entity.
  w.Bus().Fire(Qorvex::LevelStartSignal{});
  EXPECT_EQ(h.entity->text, "0/0");
  EXPECT_FALSE(h.entity->Enabled());
  EXPECT_TRUE(h.tick->Enabled());
  w.Frame();
  EXPECT_EQ(h.icon->GetTransform().LocalScale().x, 1.0f);  // no growth, no pulse
}

struct Counter {
  Qorvex::CurrencyUI* ui;
  View* view;
  Text* text;
  engine::Transform* icon;
};

// Without a coin template flyingCurrency stays unset, which is enough for tests that add no
// currency.
Counter MakeCounter(test::UiWorld& w, bool withCoin = true) {
  auto& root = w.Make("Currency");
  Counter c{};
  c.view = &root.AddComponent<View>();
  c.ui = &root.AddComponent<Qorvex::CurrencyUI>();
  c.text = &w.Make("Amount", &root).AddComponent<Text>();
  auto& icon = w.Make("Icon", &root);
  // The icon is the target of the flying coins, so it is placed well away from where they start.
  icon.GetTransform().SetLocalPosition({400.0f, 800.0f, 0.0f});
  c.icon = &icon.GetTransform();
  c.ui->currencyView = c.view;
  c.ui->currencyText = c.text;
  c.ui->finalCurrencyTransform = c.icon;
  if (withCoin) {
    c.ui->flyingCurrency = w.MakeTemplate("Coin", [](engine::GameObject& o) { o.AddComponent<Image>(); });
  }
  w.Live(root);
  return c;
}

TEST(CurrencyUI, WithoutThePopupStoresAtOnceAndCountsUpOverATenthOfASecond) {
  test::FrameworkSettings settings;
  settings.game.visualSettings.showCurrencyPopup = false;
  test::UiWorld w(settings);
  w.Storage().SetCurrency(1495);
  Counter c = MakeCounter(w);
  // 1495 is 1.495 thousands, shown as "1.5K"; the counter took it from Storage when it started.
  EXPECT_EQ(c.text->text, "1.5K");
  w.Bus().Fire(Qorvex::CurrencyAddPopupSignal{.CurrencyValue = 10});
  // Storage holds the sum at once, 1495 + 10, while the displayed number catches up. Three frames
  // are 0.05 seconds, about halfway; seven are about 0.12, past the end.
  EXPECT_EQ(w.Storage().Currency(), 1505);
  EXPECT_EQ(c.ui->Currency(), 1495);
  w.Frames(3);
  EXPECT_GT(c.ui->Currency(), 1495);
  EXPECT_LT(c.ui->Currency(), 1505);
  w.Frames(4);
  EXPECT_EQ(c.ui->Currency(), 1505);
}

TEST(CurrencyUI, CoinsInFlightStoreTheirAmountsAsEachLands) {
  test::UiWorld w;  // showCurrencyPopup on, currencyMoveTime 1 s
  Counter c = MakeCounter(w);
  w.Bus().Fire(Qorvex::CurrencyAddPopupSignal{.WorldPosition = {10, 10, 0}, .CurrencyValue = 5});
  // The coins leave at 0 and 0.5 seconds and fly for one second each. At 1.05 only the first has
  // landed, giving 5; at 1.55 the second has too, giving 12.
  w.Seconds(0.5f);
  w.Bus().Fire(Qorvex::CurrencyAddPopupSignal{.WorldPosition = {20, 10, 0}, .CurrencyValue = 7});
  EXPECT_EQ(w.Storage().Currency(), 0);
  EXPECT_EQ(c.ui->GetTransform().ChildCount(), 4);  // text, icon and two coins
  w.Seconds(0.55f);
  EXPECT_EQ(w.Storage().Currency(), 5);
  EXPECT_GT(c.icon->LocalScale().x, 1.0f);  // pulsing
  w.Seconds(0.5f);
  EXPECT_EQ(w.Storage().Currency(), 12);
  w.Seconds(0.5f);
  EXPECT_EQ(c.text->text, "12");
  // Landed coins are removed, which leaves the text and the icon.
  EXPECT_EQ(c.ui->GetTransform().ChildCount(), 2);
  EXPECT_FLOAT_EQ(c.icon->LocalScale().x, 1.0f);
}

TEST(CurrencyUI, ACoinWhoseCounterGoesFirstAddsNothing) {
  test::UiWorld w;
  Counter c = MakeCounter(w);
  w.Bus().Fire(Qorvex::CurrencyAddPopupSignal{.WorldPosition = {10, 10, 0}, .CurrencyValue = 5});
  w.Seconds(0.5f);
  // The coin is a child of the counter and goes with it in mid-flight. Its 5 must not reach
  // Storage, and a leftover callback must not log an error.
  w.World().Destroy(c.ui->GetGameObject());  // the level's scene unloads
  w.Seconds(1.0f);
  EXPECT_EQ(w.Storage().Currency(), 0);
  EXPECT_EQ(w.Log().Count(engine::LogLevel::Error), 0);
}

TEST(CurrencyUI, HidesAtLevelStartUnlessKeptInGame) {
  for (bool keep : {false, true}) {
    test::FrameworkSettings settings;
    settings.game.visualSettings.showCurrencyUiInGame = keep;
    test::UiWorld w(settings);
    // No coin template is needed, as this test only watches the view.
    Counter c = MakeCounter(w, false);
    w.Bus().Fire(Qorvex::LevelStartSignal{});
    w.Seconds(1.0f);
    EXPECT_EQ(c.view->IsVisible(), keep);
    // A failed level brings the view back if it was hidden and leaves it up if it was kept.
    w.Bus().Fire(Qorvex::LevelFailSignal{});
    w.Seconds(1.0f);
    EXPECT_TRUE(c.view->IsVisible());
  }
}

}  // namespace
