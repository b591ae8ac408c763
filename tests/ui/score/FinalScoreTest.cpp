// The win screen's result panel: count-ups, the coin shower and its timing; the star rating.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/signals/SignalConnection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "framework/signals/LevelSignals.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/score/BoardedMultiplier.h"
#include "ui/score/FinalScoreUI.h"
#include "ui/score/Star.h"
#include "ui/score/StarManager.h"
#include "ui/score/StarRating.h"
#include "ui/screens/WinUI.h"
#include "ui/support/UiWorld.h"

namespace {

using engine::ui::Image;
using engine::ui::Text;

// Checks the result panel of the win screen and its star rating against simulated time. MakePanel
// wires a panel with its texts, a coin template and the start and end points of the flight;
// CollectCoins then releases coins whose number, scatter, landings and effect on the counter and
// haptics are observed frame by frame. One test runs the full sequence from the level-complete
// signal with two panels. The star tests go from the manager's pacing with fake stars, through a
// single star, to the rating computed from the multiplier boarded.
struct Panel {
  Qorvex::FinalScoreUI* ui;
  Text *entity, *score;
  engine::Transform *from, *to;
  // Coins in flight are direct children of the panel and are recognised by the template's name,
  // "Coin". A coin that has landed is gone from the children, so the count falls to 0 when the
  // shower is over.
  int coins() const {
    int n = 0;
    for (const engine::Transform* child : ui->GetTransform().Children())
      if (child->GetGameObject().Name() == "Coin") ++n;
    return n;
  }
};

// A panel under `parent` (or a root), coins from (100, 200) to `to`.
Panel MakePanel(test::UiWorld& w, engine::GameObject* parent, engine::Vector3 to = {900, 1800, 0}) {
  auto& root = w.Make("FinalScore", parent);
  Panel p{};
  p.ui = &root.AddComponent<Qorvex::FinalScoreUI>();
  p.entity = &w.Make("Entity", &root).AddComponent<Text>();
  p.score = &w.Make("Score", &root).AddComponent<Text>();
  auto& from = w.Make("From", &root);
  from.GetTransform().SetPosition({100, 200, 0});
  // With a parent, the target sits beside the panel rather than in it, so the panel's growth from
  // scale 0 does not move the place the coins fly to.
  auto& target = w.Make("Target", parent ? parent : &root);
  target.GetTransform().SetPosition(to);
  p.from = &from.GetTransform();
  p.to = &target.GetTransform();
  p.ui->entityText = p.entity;
  p.ui->scoreText = p.score;
  p.ui->currencyTransform = p.from;
  p.ui->finalCurrencyTransform = p.to;
  // The name must stay "Coin", as coins() counts by it.
  p.ui->flyingCurrency = w.MakeTemplate("Coin", [](engine::GameObject& o) { o.AddComponent<Image>(); });
  // A panel under a parent is left for the caller to bring alive, together with the whole tree and
  // only after everything is wired.
  if (!parent) w.Live(root);
  return p;
}

TEST(FinalScoreUI, SendsOneCoinPerTenPointsUpToTwenty) {
  struct Case {
    int score, coins;
  };
  // At ten points a coin, 250 would give 25 and is capped at 20; 95 gives 9, the remainder
  // dropped; 9 is too little for one; a negative score gives none.
  for (const Case c : {Case{250, 20}, Case{95, 9}, Case{10, 1}, Case{9, 0}, Case{0, 0}, Case{-50, 0}}) {
    test::UiWorld w;
    Panel p = MakePanel(w, nullptr);
    p.ui->CollectCoins(c.score, 10);
    EXPECT_EQ(p.coins(), c.coins) << c.score;
  }
  test::UiWorld w;
  Panel p = MakePanel(w, nullptr);
  p.ui->CollectCoins(100, 0);  // no scale: no coins rather than a division by zero
  EXPECT_EQ(p.coins(), 0);
}

TEST(FinalScoreUI, CoinsScatterWithinTheSpreadAndLandPulsingTheCounter) {
  test::UiWorld w;
  // With the start and the target in one spot, the flight itself adds no distance, so what is
  // measured is the scatter alone.
  Panel p = MakePanel(w, nullptr, {100, 200, 0});  // land where they start: any distance is scatter
  int updates = 0;
  auto c = w.Bus().Connect<Qorvex::CurrencyUpdateSignal>([&] { ++updates; });
  p.ui->CollectCoins(200, 10);
  std::vector<engine::Transform*> coins;
  // Collected before the first frame, which works because CollectCoins creates all 20 within the
  // call.
  for (engine::Transform* child : p.ui->GetTransform().Children())
    if (child->GetGameObject().Name() == "Coin") coins.push_back(child);
  ASSERT_EQ(coins.size(), 20u);
  float widest = 0.0f;
  float peak = 1.0f;
  for (int frame = 0; frame < 60; ++frame) {
    w.Frame();
    peak = std::max(peak, p.to->LocalScale().x);
    for (engine::Transform* coin : coins) {
      if (coin->GetGameObject().ActiveInHierarchy() && updates == 0) {
        const engine::Vector3 d = coin->Position() - engine::Vector3(100, 200, 0);
        // The spread is 100 units each way on x and y; the extra 0.001 absorbs float rounding.
        EXPECT_LE(std::abs(d.x), 100.001f);
        EXPECT_LE(std::abs(d.y), 100.001f);
        EXPECT_EQ(d.z, 0.0f);
        widest = std::max({widest, std::abs(d.x), std::abs(d.y)});
      }
    }
  }
  // Guards the limits above from passing trivially when no coin moves at all.
  EXPECT_GT(widest, 30.0f);  // they did scatter
  for (int frame = 0; frame < 30; ++frame) {
    w.Frame();
    peak = std::max(peak, p.to->LocalScale().x);
  }
  EXPECT_GT(peak, 1.2f);
  w.Seconds(0.5f);
  // One update signal per coin, 200 / 10 = 20, though several may land close together.
  EXPECT_EQ(updates, 20);
  EXPECT_EQ(p.coins(), 0);
  // Overlapping pulses must not leave the target enlarged: the scale ends at exactly its starting
  // value.
  EXPECT_FLOAT_EQ(p.to->LocalScale().x, 1.0f);
}

// The counter the coins fly to climbs coin by coin from what it showed to the banked total: no jump
// to the total on the first coin, no step back when two counts overlap.
TEST(FinalScoreUI, TheCounterClimbsWithEachLandingCoinToTheBankedTotal) {
  test::UiWorld w;
  // Stored before the counter goes live, so that it starts by showing 100.
  w.Storage().SetCurrency(100);
  auto& counterObject = w.Make("Currency");
  auto& counter = counterObject.AddComponent<Qorvex::CurrencyUI>();
  auto& icon = w.Make("Icon", &counterObject);
  icon.GetTransform().SetPosition({900, 1800, 0});
  counter.finalCurrencyTransform = &icon.GetTransform();
  w.Live(counterObject);
  Panel p = MakePanel(w, nullptr);
  p.ui->finalCurrencyTransform = &icon.GetTransform();
  ASSERT_EQ(counter.Currency(), 100);
  // Storage is now 30 ahead of the counter. The counter must not jump to it but wait for the
  // coins.
  w.Storage().SetCurrency(130);  // the level banks its 30 points on completion
  // Two points per coin, so 30 / 2 = 15 coins, below the cap of 20.
  p.ui->CollectCoins(30, 2);
  ASSERT_EQ(p.coins(), 15);

  std::vector<int> shown;
  // -1 means the counter has not risen yet; the first rise stores how many coins are still flying.
  int inFlightAtFirstRise = -1;
  int aheadOfTheCoins = 0;  // frames showing more than the coins landed so far bring
  for (int frame = 0; frame < 120; ++frame) {
    w.Frame();
    if (inFlightAtFirstRise < 0 && counter.Currency() > 100) inFlightAtFirstRise = p.coins();
    const int landed = 15 - p.coins();
    // The most the counter may show: 100 plus the landed coins' share. With 4 landed that is 100 +
    // 30 * 4 / 15 = 108. Multiplying before dividing matters, as 4 / 15 is 0 in integers.
    if (counter.Currency() > 100 + 30 * landed / 15) ++aheadOfTheCoins;
    // Keeps only changes, so shown starts at 100 and its length says how many distinct steps were
    // visible.
    if (shown.empty() || shown.back() != counter.Currency()) shown.push_back(counter.Currency());
  }
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << ::testing::PrintToString(shown);
  ASSERT_GE(shown.size(), 2u);
  // 106 is the share of three coins, which leaves room for a few landing in the same frame.
  EXPECT_LE(shown[1], 106) << "the first coins bring their share, not the total";
  // The climb has to begin while more than 5 of the 15 coins are still in the air, not when the
  // last one arrives.
  EXPECT_GT(inFlightAtFirstRise, 5);
  EXPECT_EQ(aheadOfTheCoins, 0);
  EXPECT_GE(shown.size(), 8u) << ::testing::PrintToString(shown);
  EXPECT_EQ(shown.back(), 130);
  EXPECT_EQ(p.coins(), 0);
}

TEST(FinalScoreUI, LandingCoinsAskForASuccessHapticAndWorkWithoutHaptics) {
  for (bool haptics : {true, false}) {
    test::UiWorld w({}, haptics);
    Panel p = MakePanel(w, nullptr);
    // 50 / 10 = 5 coins, hence the upper limit of 5 vibrations below.
    p.ui->CollectCoins(50, 10);
    w.Seconds(0.9f);
    EXPECT_EQ(w.Vibrations(), 0);  // none has landed yet
    w.Seconds(0.7f);
    EXPECT_EQ(p.coins(), 0);
    if (haptics) {
      EXPECT_GE(w.Vibrations(), 1);
      EXPECT_LE(w.Vibrations(), 5);  // one per coin at most; the cool-down drops most of a burst
    } else {
      EXPECT_EQ(w.Vibrations(), 0);
    }
  }
}

TEST(FinalScoreUI, TheWinSequenceRunsOnTime) {
  test::UiWorld w;
  w.Storage().SetTotalEntities(5);
  w.Storage().SetCurrentEntity(3);
  w.Storage().SetCurrentScore(250);
  // Banked beforehand because no level manager does it in this world. The counts on the panel come
  // from the score and entity values above.
  w.Storage().SetCurrency(250);  // as the level manager banks it on completion

  auto& winObject = w.Make("Win");
  winObject.AddComponent<engine::ui::View>().startHidden = true;
  auto& win = winObject.AddComponent<Qorvex::WinUI>();
  auto& victory = w.Make("Victory", &winObject);
  win.victoryPnl = &victory;
  Panel first = MakePanel(w, &victory);
  Panel second = MakePanel(w, &victory);
  // Comes after both panels are in the tree, so the win screen sees them when it starts.
  w.Live(winObject);
  w.Frame();
  int updates = 0;
  auto c = w.Bus().Connect<Qorvex::CurrencyUpdateSignal>([&] { ++updates; });

  w.Bus().Fire(Qorvex::LevelCompleteSignal{});
  w.Frame();
  for (const Panel& p : {first, second}) {
    // The stored values are 3 and 250, but the texts are reset to zero before the panel becomes
    // visible, so no final number flashes up first.
    EXPECT_EQ(p.entity->text, "x0");
    EXPECT_EQ(p.score->text, "0");
    EXPECT_EQ(p.ui->GetTransform().LocalScale().x, 0.0f);
  }
  w.Seconds(1.0f);  // the win panel is up (0.5 s); this one is still growing
  EXPECT_EQ(victory.GetTransform().LocalScale().x, 1.0f);
  EXPECT_GT(first.ui->GetTransform().LocalScale().x, 0.0f);
  EXPECT_EQ(first.score->text, "0");
  EXPECT_TRUE(first.score->IsActiveAndEnabled()) << "texts grow with the panel";
  w.Seconds(0.6f);  // 1.6 s: counting
  EXPECT_EQ(first.ui->GetTransform().LocalScale().x, 1.0f);
  EXPECT_TRUE(first.score->IsActiveAndEnabled());
  EXPECT_TRUE(first.entity->IsActiveAndEnabled());
  EXPECT_GT(first.ui->CurrentScore(), 0);
  EXPECT_LT(first.ui->CurrentScore(), 250);
  EXPECT_EQ(first.coins(), 0);
  w.Seconds(0.2f);  // 1.8 s: the score is in, the coins are made
  EXPECT_EQ(first.score->text, "250");
  EXPECT_EQ(first.coins(), 20);
  EXPECT_EQ(second.coins(), 20);
  // The entity count outlasts the score count, and the coins do not wait for it: they are made
  // once the score is in.
  EXPECT_LT(first.ui->EntityScore(), 3);
  w.Seconds(0.3f);  // 2.1 s
  EXPECT_EQ(first.entity->text, "x3");
  EXPECT_EQ(updates, 0);  // no coin lands before 2.75 s
  w.Seconds(0.6f);
  EXPECT_EQ(updates, 0);
  w.Seconds(0.6f);  // 3.3 s: all landed
  // Each panel sends min(250 / 10, 20) = 20 coins, and the two showers signal separately, which
  // makes 40.
  EXPECT_EQ(updates, 40);
  EXPECT_EQ(first.coins(), 0);
}

// A star that records when it was asked to fill.
class FakeStar : public engine::Behaviour, public Qorvex::IStar {
 public:
  // Ignores the duration and never calls the callback, so the manager passes the test only if it
  // paces the stars by time and not by waiting for one to report back.
  void FillStar(float, std::function<void()>) override {
    filledAt.push_back(GetWorld().GetTime().GameTime());
  }
  // Game times of the calls; the size shows whether a star was filled twice.
  std::vector<float> filledAt;
};

TEST(StarManager, FillsOneStarEveryDurationOnlyWhenActive) {
  test::UiWorld w;
  auto& root = w.Make("Stars");
  auto& manager = root.AddComponent<Qorvex::StarManager>();
  std::vector<FakeStar*> stars;
  // Four stars for a rating of three, to show that the last one is left alone.
  for (int i = 0; i < 4; ++i) {
    stars.push_back(&w.Make("Star", &root).AddComponent<FakeStar>());
    manager._stars.emplace_back(stars.back());
  }
  w.Live(root);
  root.SetActive(false);
  // A request made while inactive is dropped, not postponed: after reactivating, two seconds pass
  // and no star fills.
  manager.ShowStars(3, 0.5f);
  root.SetActive(true);
  w.Seconds(2.0f);
  EXPECT_TRUE(stars[0]->filledAt.empty());

  const float t0 = w.World().GetTime().GameTime();
  manager.ShowStars(3, 0.5f);
  w.Seconds(2.0f);
  ASSERT_EQ(stars[0]->filledAt.size(), 1u);
  ASSERT_EQ(stars[1]->filledAt.size(), 1u);
  ASSERT_EQ(stars[2]->filledAt.size(), 1u);
  EXPECT_TRUE(stars[3]->filledAt.empty());
  // The first star fills at the moment of the call. The others follow at multiples of the 0.5 s
  // duration, with 0.02 s allowed for frame steps.
  EXPECT_NEAR(stars[0]->filledAt[0] - t0, 0.0f, 0.001f);
  EXPECT_NEAR(stars[1]->filledAt[0] - t0, 0.5f, 0.02f);
  EXPECT_NEAR(stars[2]->filledAt[0] - t0, 1.0f, 0.02f);
}

TEST(Star, FillsFromEmptyAndCallsBackWithAPunch) {
  test::UiWorld w;
  auto& root = w.Make("Star");
  auto& star = root.AddComponent<Qorvex::Star>();
  Image& fill = w.Make("Fill", &root).AddComponent<Image>();
  fill.type = engine::ui::ImageType::Filled;
  star.starFill = &fill;
  w.Live(root);
  w.Frame();
  // The star empties its own fill on start-up; the test sets only the image type.
  EXPECT_EQ(fill.FillAmount(), 0.0f);
  bool done = false;
  star.FillStar(1.0f, [&] { done = true; });
  w.Seconds(0.25f);
  // The punch scales the fill image, not the star's root, and runs while the fill is still
  // growing.
  EXPECT_NE(fill.GetTransform().LocalScale().x, 1.0f);  // punching
  EXPECT_GT(fill.FillAmount(), 0.0f);
  EXPECT_FALSE(done);
  w.Seconds(0.8f);
  EXPECT_EQ(fill.FillAmount(), 1.0f);
  EXPECT_TRUE(done);
  // After 1.05 s the punch is over and must have put the scale back to 1.
  EXPECT_FLOAT_EQ(fill.GetTransform().LocalScale().x, 1.0f);
}

struct RatingCase {
  // The share is boarded / first; first may be 0.
  float boarded, first;
  int stars;
};

TEST(StarRating, TheMultiplierBoardedAsAShareOfTheFirstGivesOneToThreeStars) {
  // The shares put the edges in view: 4/5 = 0.8 gives three stars but 3.9/5 = 0.78 only two, and
  // 3/5 = 0.6 gives two but 2/5 = 0.4 one. The pair 2.4 and 3 is again 0.8, so it is the ratio
  // that counts. A first multiplier of 0 has no ratio and gives one star.
  for (const RatingCase& c : {RatingCase{5, 5, 3}, RatingCase{4, 5, 3}, RatingCase{3, 5, 2},
                              RatingCase{2, 5, 1}, RatingCase{1, 5, 1}, RatingCase{3.9f, 5, 2},
                              RatingCase{2.4f, 3, 3}, RatingCase{1, 3, 1}, RatingCase{2, 0, 1}})
    EXPECT_EQ(Farebolt::UI::StarRating::StarsFor(c.boarded, c.first), c.stars)
        << c.boarded << " of " << c.first;
}

// On the win screen: the rating is read when the panel is prepared, the stars fill after the
// reveal starts; a level without a train rates three.
TEST(StarRating, FillsAsManyStarsAsTheBoardedMultiplierEarns) {
  for (const bool train : {true, false}) {
    test::UiWorld w;
    auto& root = w.Make("Stars");
    auto& manager = root.AddComponent<Qorvex::StarManager>();
    auto& rating = root.AddComponent<Farebolt::UI::StarRating>();
    rating.stars = &manager;
    std::vector<Image*> fills;
    for (int i = 0; i < 3; ++i) {
      auto& starObject = w.Make("Star", &root);
      auto& star = starObject.AddComponent<Qorvex::Star>();
      fills.push_back(&w.Make("Fill", &starObject).AddComponent<Image>());
      fills.back()->type = engine::ui::ImageType::Filled;
      star.starFill = fills.back();
      // The order of insertion is the order of filling, so fills[i] belongs to the i-th star
      // shown.
      manager._stars.emplace_back(&star);
    }
    w.Live(root);
    w.Frame();
    auto& boarded = w.World().Module<Farebolt::UI::BoardedMultiplier>();
    if (train)
      boarded.Set(3.0f, 5.0f);
    else
      boarded.Clear();
    // The multiplier must be set or cleared before this call, as the rating is worked out here and
    // not in Show.
    rating.Prepare(0, 100);
    // 3 of 5 is a share of 0.6, hence two stars. Without a train there is nothing to compare, and
    // the level counts as fully earned.
    EXPECT_EQ(rating.Stars(), train ? 2 : 3);
    rating.Show();
    w.Seconds(0.2f);
    EXPECT_EQ(fills[0]->FillAmount(), 0.0f);  // the short delay before the first star
    // 2.2 s after Show: enough for the delay and for each earned star to fill completely.
    w.Seconds(2.0f);
    EXPECT_EQ(fills[0]->FillAmount(), 1.0f);
    EXPECT_EQ(fills[1]->FillAmount(), 1.0f);
    EXPECT_EQ(fills[2]->FillAmount(), train ? 0.0f : 1.0f) << (train ? "X3 of X5" : "no train");
  }
}

}  // namespace
