/*
 * Exercises the storage manager over a preferences store and a signal bus that are new for each
 * test. The manager must be given both through Construct before its first use; the fixture does
 * so, and the last test leaves it out on purpose. The tests write through the manager and look
 * into the store, or the other way round, and count the signals its setters fire.
 */
#include "framework/storage/StorageManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/signals/SignalBus.h"
#include "engine/storage/Preferences.h"
#include "framework/signals/LevelSignals.h"

namespace {

using engine::signals::SubscriberPolicy;
using Qorvex::StorageManager;

class StorageManagerTest : public ::testing::Test {
 protected:
  // Both signals are declared with optional subscribers, since entity updates have no listener
  // until a test connects one.
  void SetUp() override {
    bus.DeclareSignal<Qorvex::ScoreUpdateSignal>(SubscriberPolicy::Optional);
    bus.DeclareSignal<Qorvex::EntityUpdateSignal>(SubscriberPolicy::Optional);
    storage.Construct(bus, prefs);
    scoreCount = bus.Connect<Qorvex::ScoreUpdateSignal>([this] { ++scoreFires; });
  }

  engine::signals::SignalBus bus;
  engine::Preferences prefs;
  StorageManager storage;
  int scoreFires = 0;
  int entityFires = 0;
  // Declared last, so it is destroyed before the counters its callback uses and before the bus.
  engine::signals::SignalConnection scoreCount;
};

// A read here has a side effect: when the key is missing, the default is returned and also stored.
TEST_F(StorageManagerTest, FirstReadsOnAFreshInstallCreateTheKeysWithTheirDefaults) {
  struct Case {
    const char* key;
    std::function<int(StorageManager&)> read;
    int expected;
  };
  const Case cases[] = {
      {"LEVELKEY", [](StorageManager& s) { return s.CurrentLevel(); }, 1},
      {"CURRENCYKEY", [](StorageManager& s) { return s.Currency(); }, 0},
      {"HIGHSCOREKEY", [](StorageManager& s) { return s.HighScore(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_FALSE(prefs.HasKey(c.key));
    EXPECT_EQ(c.read(storage), c.expected);
    ASSERT_TRUE(prefs.HasKey(c.key));
    // The fallback -99 equals none of the expected defaults, so a value that was not stored would
    // show.
    EXPECT_EQ(prefs.GetInt(c.key, -99), c.expected);
  }
  EXPECT_FALSE(prefs.HasKey("GAMEDATAKEY"));
}

TEST_F(StorageManagerTest, StoredValuesAreReadBackAndNotValidated) {
  prefs.SetInt("LEVELKEY", 31);
  EXPECT_EQ(storage.CurrentLevel(), 31);
  storage.SetCurrency(-40);  // stored as given
  EXPECT_EQ(prefs.GetInt("CURRENCYKEY"), -40);
  EXPECT_EQ(storage.LoadOrCreateKeyInt("CLOSECALLKEY", 0), 0);
  storage.SetInt("CLOSECALLKEY", 4);
  // The default counts just while the key is missing; once 4 is stored, the 0 passed here is
  // ignored.
  EXPECT_EQ(storage.LoadOrCreateKeyInt("CLOSECALLKEY", 0), 4);
}

// The current score follows each set, while the stored high score moves on a strictly greater one:
// 2 replaces 1, 7 replaces 2, and a later 3 leaves 7.
TEST_F(StorageManagerTest, OnlyAScoreAboveTheStoredHighScoreReplacesIt) {
  struct Step {
    int score;
    int highScoreAfter;
  };
  // Fresh install: the high score reads 1, so a run that only reaches 1 changes nothing.
  const Step steps[] = {{1, 1}, {2, 2}, {7, 7}, {3, 7}, {7, 7}, {0, 7}};
  int fires = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.score);
    storage.SetCurrentScore(s.score);
    EXPECT_EQ(storage.CurrentScore(), s.score);
    EXPECT_EQ(prefs.GetInt("HIGHSCOREKEY"), s.highScoreAfter);
    EXPECT_EQ(scoreFires, ++fires);  // every set is announced, a repeated value too
  }
}

TEST_F(StorageManagerTest, CurrentEntityIsClampedToTheTotal) {
  struct Case {
    int total;
    int set;
    int stored;
  };
  const Case cases[] = {{0, 5, 0}, {3, 5, 3}, {3, -2, 0}, {3, 2, 2}};
  auto entityCount = bus.Connect<Qorvex::EntityUpdateSignal>([this] { ++entityFires; });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " / " + std::to_string(c.set));
    entityFires = 0;
    // The total goes first because the clamp uses the total of that moment. Swapped, the second
    // row would clamp 5 against the earlier total 0 and store 0 instead of 3.
    storage.SetTotalEntities(c.total);
    storage.SetCurrentEntity(c.set);
    EXPECT_EQ(storage.CurrentEntity(), c.stored);
    // Two setter calls, two signals, also where the value was clamped.
    EXPECT_EQ(entityFires, 2);
  }
  // Lowering the total does not clamp the current entity again.
  storage.SetTotalEntities(5);
  storage.SetCurrentEntity(5);
  // From here the current entity exceeds the total, so readers cannot take current <= total for
  // granted.
  storage.SetTotalEntities(1);
  EXPECT_EQ(storage.CurrentEntity(), 5);
}

// Unlike the integer keys, game data has no default: loading it gives an empty optional and leaves
// the store untouched.
TEST_F(StorageManagerTest, GameDataIsAbsentUntilSavedAndReadingDoesNotCreateIt) {
  EXPECT_FALSE(storage.LoadGameData().has_value());
  EXPECT_FALSE(storage.GameDataAvailable());
  EXPECT_FALSE(prefs.HasKey("GAMEDATAKEY"));
  storage.SaveGameData(R"({"coins": [1, 2]})");
  EXPECT_TRUE(storage.GameDataAvailable());
  EXPECT_EQ(storage.LoadGameData(), std::string(R"({"coins": [1, 2]})"));
}

// Without Construct the first read throws a logic_error, and its text names the call that is
// needed.
TEST(StorageManagerUninjected, FailsWithAMessageThatSaysHowToInjectIt) {
  StorageManager storage;
  try {
    storage.CurrentLevel();
    FAIL() << "expected std::logic_error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("Construct(signalBus, preferences)"), std::string::npos) << e.what();
  }
}

}  // namespace
