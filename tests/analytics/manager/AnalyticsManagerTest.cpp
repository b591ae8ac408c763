/*
 * Checks how AnalyticsManager queues, sends and drops events around its initialisation. A
 * recording wrapper stands in for the analytics service and keeps each call as a line of text,
 * while a log capture shows what the manager and its provider report. Most checks compare whole
 * lists, so a missing, extra or misplaced call fails. The event queue is static and outlives a
 * single manager, which is why the fixture checks it on both sides of each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/publisher/AnalyticsManager.h"
#include "analytics/support/RecordingWrapper.h"
#include "engine/core/Log.h"

namespace {

using Tervalo::Analytics::AnalyticsManager;
using Tervalo::Analytics::AnalyticsSettings;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The log lines that start with `prefix`, in order.
std::vector<std::string> LinesStartingWith(const engine::LogCapture& log, std::string_view prefix) {
  // Filtering by prefix separates the two sources: the manager's lines have a colon after the
  // common words, the provider's a bar and its name.
  std::vector<std::string> out;
  for (const auto& line : log.Lines())
    if (line.text.starts_with(prefix)) out.push_back(line.text);
  return out;
}

// The log and the wrapper are fixture members while the managers are locals of the test bodies, so
// both outlive every manager that uses them.
class AnalyticsManagerTest : public ::testing::Test {
 protected:
  // The queue belongs to the whole run: every test starts and must end with it empty.
  void SetUp() override { ASSERT_EQ(AnalyticsManager::QueuedEventCount(), 0u); }
  // Runs after the managers of the test body are destroyed, so it sees the queue as they left it.
  void TearDown() override { EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 0u); }

  engine::LogCapture log;
  test::RecordingWrapper wrapper;
};

// Follows three events through the queue: nothing reaches the service before initialisation, then
// the provider is instantiated and the events follow in the order of their reports.
TEST_F(AnalyticsManagerTest, EventsBeforeInitialisationAreQueuedAndSentInOrderAfterTheProviders) {
  AnalyticsManager manager(test::SettingsWithKeys(), wrapper);
  manager.OnGameStarted("1");
  manager.OnCustomEvent("tutorial_done");
  manager.OnGameCompleted(50, "1");
  EXPECT_THAT(wrapper.calls, IsEmpty());
  EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 3u);

  manager.TervaloInitialize(true, "user-1");
  // The instantiation has to come first, as the provider cannot send before it exists in the
  // service. The missing score of the start event is recorded as a dash.
  EXPECT_THAT(wrapper.calls, ElementsAre("instantiate user-1", "progress Start 1 -", "design tutorial_done -",
                                         "progress Complete 1 50"));
  EXPECT_THAT(LinesStartingWith(log, "TERVALO ANALYTICS: "),
              ElementsAre("TERVALO ANALYTICS: Providers not initialized. Queuing event GameStarted",
                          "TERVALO ANALYTICS: Providers not initialized. Queuing event tutorial_done",
                          "TERVALO ANALYTICS: Providers not initialized. Queuing event GameFinished",
                          "TERVALO ANALYTICS: Tracking pending events: 3"));
  EXPECT_THAT(LinesStartingWith(log, "TERVALO ANALYTICS | [GameAnalyticsProvider]: "),
              ElementsAre("TERVALO ANALYTICS | [GameAnalyticsProvider]: GameAnalytics Initialized",
                          "TERVALO ANALYTICS | [GameAnalyticsProvider]: Sending event GameStarted",
                          "TERVALO ANALYTICS | [GameAnalyticsProvider]: Sending event tutorial_done",
                          "TERVALO ANALYTICS | [GameAnalyticsProvider]: Sending event GameFinished"));

  // Cleared so that the next check sees only the event sent directly, without the queue.
  wrapper.calls.clear();
  // A design value keeps its fraction, 2.5 here, while a progression score loses it, as the next
  // test shows with 12.9 becoming 12.
  manager.OnCustomEvent("after", 2.5f);
  EXPECT_THAT(wrapper.calls, ElementsAre("design after 2.5"));
  EXPECT_TRUE(manager.ProvidersInitialized());
}

// Table of reports and the single service call each must cause. A report without a level is sent
// under the name "game", and one without a score or value ends in a dash.
TEST_F(AnalyticsManagerTest, EachReportReachesTheServiceAsItsProgressionOrDesignEvent) {
  AnalyticsManager manager(test::SettingsWithKeys(false), wrapper);
  manager.TervaloInitialize(true, "u");
  // Drops the instantiation call, so each case starts from an empty record.
  wrapper.calls.clear();
  struct Case {
    const char* what;
    std::function<void()> report;
    std::string call;
  };
  // Scores are cut toward zero, not rounded down: 12.9 gives 12 and -3.7 gives -3. A score of 1e12
  // does not fit a 32-bit integer and ends at its maximum, 2147483647.
  const Case cases[] = {
      {"start without a level", [&] { manager.OnGameStarted(); }, "progress Start game -"},
      {"start of level 3", [&] { manager.OnGameStarted("3"); }, "progress Start 3 -"},
      {"completion without a score", [&] { manager.OnGameCompleted("2"); }, "progress Complete 2 -"},
      {"completion without anything", [&] { manager.OnGameCompleted(); }, "progress Complete game -"},
      {"completion of level 7 with 120", [&] { manager.OnGameCompleted(120, "7"); },
       "progress Complete 7 120"},
      {"fail without a score", [&] { manager.OnGameFailed(); }, "progress Fail game -"},
      {"fail of level 4 with 12.9: the fraction goes", [&] { manager.OnGameFailed(12.9f, "4"); },
       "progress Fail 4 12"},
      {"a negative score goes toward zero", [&] { manager.OnGameFailed(-3.7f, "4"); }, "progress Fail 4 -3"},
      {"a score beyond 32 bits is clamped", [&] { manager.OnGameCompleted(1e12f, "5"); },
       "progress Complete 5 2147483647"},
      {"a named event", [&] { manager.OnCustomEvent("shop_open"); }, "design shop_open -"},
      {"a named event with a value", [&] { manager.OnCustomEvent("coins", 40); }, "design coins 40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case must produce exactly one call, so those of the case before it are removed.
    wrapper.calls.clear();
    c.report();
    EXPECT_THAT(wrapper.calls, ElementsAre(c.call));
  }
  // Logging off: no line of the manager or the provider.
  EXPECT_THAT(LinesStartingWith(log, "TERVALO ANALYTICS"), IsEmpty());
}

// Covers both ways an event can arrive when consent is refused: one queued before initialisation
// and three reported after it. None of them may reach the service.
TEST_F(AnalyticsManagerTest, WithoutConsentTheProviderIsDisabledForGood) {
  AnalyticsManager manager(test::SettingsWithKeys(), wrapper);
  manager.OnGameStarted("1");
  manager.TervaloInitialize(false, "user-1");
  manager.OnGameCompleted(10, "1");
  manager.OnCustomEvent("x", 1);
  manager.OnCustomEvent("y");
  EXPECT_THAT(wrapper.calls, IsEmpty());  // not even instantiated
  EXPECT_FALSE(log.Contains("Sending event"));
  // The drain still runs and counts the one queued event; it is the disabled provider that keeps
  // it from being sent.
  EXPECT_TRUE(log.Contains("TERVALO ANALYTICS: Tracking pending events: 1"));
}

// A provider needs both Android keys, and either an empty text or the word "ignore" counts as no
// key. Without a provider the manager must still initialise and empty its queue, or events would
// pile up for the whole run.
TEST_F(AnalyticsManagerTest, WithoutBothAndroidKeysNoProviderIsMadeAndTheQueueStillDrains) {
  struct Case {
    const char* what;
    std::string gameKey, secretKey;
  };
  const Case cases[] = {
      {"secret key left at ignore", "game-key", "ignore"},
      {"game key left at ignore", "ignore", "secret"},
      {"empty secret key", "game-key", ""},
      {"a new asset", "ignore", "ignore"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnalyticsSettings settings;
    settings._gameAnalyticsAndroidGameKey = c.gameKey;
    settings._gameAnalyticsAndroidSecretKey = c.secretKey;
    // Filled in to show that valid-looking keys of another platform do not make up for a missing
    // Android one.
    settings._gameAnalyticsIosGameKey = settings._gameAnalyticsIosSecretKey =
        "ios";  // other platforms do not count
    // A fresh manager for each case, since the keys are given at construction and initialisation
    // should start from nothing.
    AnalyticsManager manager(settings, wrapper);
    EXPECT_EQ(manager.ProviderCount(), 0u);
    manager.OnGameStarted("1");
    manager.OnCustomEvent("a");
    EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 2u);
    manager.TervaloInitialize(true, "u");
    EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 0u);
    // Reported after initialisation, so it takes the direct path; with no provider it must not
    // reach the wrapper either.
    manager.OnGameCompleted(5, "1");
    EXPECT_THAT(wrapper.calls, IsEmpty());
  }
}

// Subscribers to the manager's own stream are told when an event is sent, not when it is reported,
// and they are told even if there is no provider to send it to.
TEST_F(AnalyticsManagerTest,
       TheLevelTextOfAQueuedEventIsDecidedWhenItIsSentAndStreamsStillEmitWithoutProviders) {
  AnalyticsManager manager(AnalyticsSettings(), wrapper);
  std::vector<std::string> started;
  auto subscription =
      manager.GameStartedEvent().Subscribe([&](const std::string& level) { started.push_back(level); });
  manager.OnGameStarted();
  manager.OnGameStarted("9");
  EXPECT_THAT(started, IsEmpty());
  // Drains both queued starts into the stream. The one reported without a level arrives as "game",
  // the other as "9", in the order of the reports.
  manager.PublisherInitialize();
  EXPECT_THAT(started, ElementsAre("game", "9"));
  EXPECT_FALSE(log.Contains("Tracking pending events"));
}

// Compares the two consent values of PublisherInitialize, each with its own manager; the inner
// scope ends the first before the second is made.
TEST_F(AnalyticsManagerTest, PublisherInitialiseWithoutConsentDisablesTheProviderWithConsentInitialisesNone) {
  {
    AnalyticsManager manager(test::SettingsWithKeys(), wrapper);
    manager.PublisherInitialize(true);
    manager.OnGameStarted("1");
    // The exact list also proves that no instantiate call was made, unlike with TervaloInitialize.
    EXPECT_THAT(wrapper.calls,
                ElementsAre("progress Start 1 -"));  // the publisher's own start-up instantiated it
  }
  wrapper.calls.clear();
  AnalyticsManager manager(test::SettingsWithKeys(), wrapper);
  // One event before and one after the refusal, so both the queued and the direct path are shown
  // to stay silent.
  manager.OnGameStarted("1");
  manager.PublisherInitialize(false);
  manager.OnGameStarted("2");
  EXPECT_THAT(wrapper.calls, IsEmpty());
}

// Uses three managers on one queue and one wrapper, so the recorded calls show the order across
// managers.
TEST_F(AnalyticsManagerTest, TheQueueIsSharedByEveryManagerAndAManagerThatGoesDropsItsOwnEvents) {
  AnalyticsManager first(test::SettingsWithKeys(false), wrapper);
  auto gone = std::make_unique<AnalyticsManager>(test::SettingsWithKeys(false), wrapper);
  first.OnGameStarted("1");
  gone->OnGameStarted("lost");
  first.OnGameCompleted(3, "1");
  gone.reset();  // its queued event must not be sent through a manager that no longer exists
  // Three events were queued and the one of the destroyed manager is gone; the two of the first
  // manager remain, in their order.
  EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "1 queued events dropped"));

  AnalyticsManager second(test::SettingsWithKeys(false), wrapper);
  second.OnCustomEvent("second");
  // Sends the two events of the first manager, although that one was never initialised, and then
  // the second manager's own.
  second.TervaloInitialize(true, "u");  // drains the events of every manager, each through its own streams
  EXPECT_THAT(wrapper.calls,
              ElementsAre("instantiate u", "progress Start 1 -", "progress Complete 1 3", "design second -"));
  EXPECT_FALSE(first.ProvidersInitialized());  // its own flag is untouched: its next report queues again
  first.OnGameStarted("2");
  EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 1u);
  // Sends the event left in the queue, instead of leaving it to be dropped when the first manager
  // is destroyed.
  first.TervaloInitialize(true, "u");
}

}  // namespace
