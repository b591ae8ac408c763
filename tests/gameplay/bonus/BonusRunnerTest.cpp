// A bonus run's ticket count, multiplied by the step gates the runner crosses, goes into the run
// score on the bonus platform (or when the level completes without it): a whole number the score can
// hold however the gates multiplied, and a gate whose multiplier is no count multiplies by 1 (named
// in the log). It is in the score before anything hears the level end, whatever listened first. The
// counter on the HUD shows the count as that whole number, never the kit's tenths.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "framework/signals/LevelSignals.h"
#include "framework/signals/RunnerSignals.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/bonus/BonusPlatform.h"
#include "gameplay/bonus/BonusRunner.h"
#include "runner/kit/StepGate.h"
#include "runner/resources/PlayerResourceBase.h"
#include "runner/resources/ResourceUI.h"
#include "support/TestWorld.h"

namespace {

using Farebolt::Bonus::BonusRunner;

struct RunCase {
  const char* name;
  float tickets;
  std::vector<float> gates;  // the multipliers crossed, in order
  int scoreBefore;
  int score;
  int errors;         // gates refused
  const char* shown;  // on the counter at the end
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class BonusRunnerScore : public ::testing::TestWithParam<RunCase> {
 protected:
  BonusRunnerScore() {
    using P = engine::signals::SubscriberPolicy;
    bus.DeclareSignal<Qorvex::LevelCompleteSignal>();
    bus.DeclareSignal<Qorvex::ScoreUpdateSignal>(P::Optional);
    bus.DeclareSignal<Qorvex::Runner::RunnerSignals::BonusReachedSignal>(P::Optional);
    storage.Construct(bus, prefs);
  }

  engine::Preferences prefs;
  engine::signals::SignalBus bus;  // outlives the world's objects, as a scene's bus does
  test::TestWorld t;
  Qorvex::StorageManager storage;
};

TEST_P(BonusRunnerScore, TheMultipliedCountGoesIntoTheScore) {
  const RunCase& c = GetParam();
  auto ticket = std::make_shared<Qorvex::Runner::ResourceData>();
  engine::GameObject& body = t.Create("Runner");
  auto& holder = body.AddComponent<Qorvex::Runner::PlayerResourceBase>();
  auto& runner = body.AddComponent<BonusRunner>();
  runner.resources = &holder;
  runner.ticket = ticket;
  runner._signalBus = &bus;
  runner._storageManager = &storage;
  engine::GameObject& view = t.Create("Counter");
  auto& counter = view.AddComponent<Qorvex::Runner::ResourceUI>();
  counter.value = &t.Create("Count", &view.GetTransform()).AddComponent<engine::ui::Text>();
  runner.counter = &counter;
  // Listening before the runner, as the persistent managers do: the wallet adds the score it hears.
  int heardAtTheEnd = -1;
  auto wallet = bus.Connect<Qorvex::LevelCompleteSignal>([&] { heardAtTheEnd = storage.CurrentScore(); });
  runner.SetEnabled(false);  // enabled again injected, as the scene's container leaves it
  runner.SetEnabled(true);
  t.Log().Clear();  // its first enabling, not injected yet, was reported
  std::vector<engine::Collider*> gates;
  for (float m : c.gates) {
    engine::GameObject& gate = t.Create("Gate");
    gate.AddComponent<Qorvex::Runner::StepGate>().multiplier = m;
    auto& trigger = gate.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    gates.push_back(&trigger);
  }
  t.Frame();  // the holder turns active, the gates check their multipliers
  EXPECT_EQ(counter.value->text, "0");
  storage.SetCurrentScore(c.scoreBefore);
  holder.GainResource(ticket, c.tickets);
  for (engine::Collider* gate : gates) runner.OnTriggerEnter(*gate);
  engine::GameObject& platform = t.Create("Platform");
  platform.AddComponent<Farebolt::Bonus::BonusPlatform>();
  auto& end = platform.AddComponent<engine::BoxCollider>();
  end.isTrigger = true;
  runner.OnTriggerEnter(end);
  EXPECT_EQ(storage.CurrentScore(), c.score);
  EXPECT_EQ(counter.value->text, c.shown);
  bus.Fire<Qorvex::LevelCompleteSignal>();
  EXPECT_EQ(heardAtTheEnd, c.score);
  EXPECT_EQ(storage.CurrentScore(), c.score);  // banked once
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), c.errors);
  if (c.errors > 0) {
    EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Error, "StepGate 'Gate': multiplier"));
  }
}

constexpr int kMost = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(
    Runs, BonusRunnerScore,
    ::testing::Values(
        RunCase{"GatesMultiply", 10.0f, {2.0f, 1.5f, 0.5f}, 5, 5 + 15, 0, "15"},
        RunCase{"RoundedUp", 3.0f, {1.5f}, 0, 5, 0, "5"},
        RunCase{
            "BeyondAWholeNumber", 10.0f, {100.0f, 100.0f, 100.0f, 100.0f, 100.0f}, 0, kMost, 0, "2147483647"},
        RunCase{"BeyondWhatTheScoreHolds", 1000.0f, {100.0f, 100.0f}, kMost - 5, kMost, 0, "10000000"},
        RunCase{"BeyondAFloat", 10.0f, std::vector<float>(25, 100.0f), 0, kMost, 0, "2147483647"},
        RunCase{"NoCount", 10.0f, {std::nanf(""), 0.0f, -2.0f, 1e9f}, 0, 10, 4, "10"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
