/*
 * Runs the event service against a temporary data folder and, where sending matters, a small HTTP
 * collector on this machine that answers from a script of status codes. An event goes first to
 * events.jsonl and, if a collector is set, waits in a queue until a batch holding it is accepted;
 * outbox.json remembers how far into the log that has come. Tests drive the sending themselves by
 * calling Poll with a game time of their choosing, mostly through Pump. Several services made one
 * after another over the same folder stand for successive runs of the game.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "TinyCollector.h"
#include "analytics/sdk/AnalyticsEvent.h"
#include "analytics/sdk/CollectorUrl.h"
#include "analytics/sdk/EventLog.h"
#include "analytics/sdk/EventService.h"
#include "analytics/sdk/EventServiceComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/TempFolder.h"

namespace {

using Tervalo::Analytics::Sdk::AnalyticsEvent;
using Tervalo::Analytics::Sdk::EventLog;
using Tervalo::Analytics::Sdk::EventService;
using Tervalo::Analytics::Sdk::ServiceOptions;
using ::testing::ElementsAre;

class EventServiceTest : public ::testing::Test {
 protected:
  // Services made from these options within one test share the fixture's folder, so a later one
  // finds the log and cursor of an earlier one. With no URL an event is only logged, and a later
  // service that has a collector picks it up from there.
  ServiceOptions Options(std::string url = {}) {
    ServiceOptions options{engine::DataFolder(data.Path())};
    options.collectorUrl = std::move(url);
    options.wallClock = [] {
      // Milliseconds since the Unix epoch for 2026-12-24T09:30:00.123Z, the time text that the
      // line test expects. A fixed clock lets that test compare a whole line.
      return std::chrono::system_clock::time_point(std::chrono::milliseconds(1798104600123));
    };
    return options;
  }
  std::vector<AnalyticsEvent> Logged() {
    std::vector<AnalyticsEvent> events;
    for (const auto& line : EventLog::ReadFrom(data / "analytics/events.jsonl")) {
      auto event = AnalyticsEvent::FromJsonLine(line.text);
      // A line that does not parse fails the test but does not stop the reading, so the events
      // after it can still be checked.
      EXPECT_TRUE(event) << line.text;
      if (event) events.push_back(*event);
    }
    return events;
  }
  // Polls at game time `now` until `done` holds, letting the sockets work in between (no sleeps: the
  // wait ends as soon as libcurl has something to do).
  static bool Pump(EventService& service, double now, const std::function<bool()>& done) {
    // The bound of 1000 rounds turns a condition that never comes true into a failed assertion
    // instead of a hang. Time stands still at `now` meanwhile, so a retry that is due later cannot
    // slip in while the loop waits.
    for (int i = 0; i < 1000 && !done(); ++i) {
      service.Poll(now);
      service.WaitForNetwork(5);
    }
    return done();
  }
  // The design events' names in the accepted (status 200) request bodies, in order.
  static std::vector<std::vector<std::string>> AcceptedNames(const test::TinyCollector& collector,
                                                             int status = 200) {
    std::vector<std::vector<std::string>> batches;
    for (const auto& request : collector.Requests()) {
      // Passing another status gives the batches that got that answer, which is how the tests look
      // at refused ones.
      if (request.status != status) continue;
      std::vector<std::string> names;
      const nlohmann::json body = nlohmann::json::parse(request.body);
      // Works for design events alone: a progression event has a null name, and converting that to
      // a string throws.
      for (const auto& event : body.at("events")) names.push_back(event.at("name"));
      batches.push_back(names);
    }
    return batches;
  }

  // The services are locals of the test bodies, so they shut down, and write for the last time,
  // before this folder is removed.
  test::TempFolder data;
  engine::LogCapture log;
};

// A machine without libcurl (or with one too old) still plays: the collector is given up, logged.
TEST_F(EventServiceTest, WithoutItsHttpLibraryTheEventsAreOnlyLogged) {
  // The URL is one the service would accept, so the library that cannot be loaded is the sole
  // reason for giving the collector up.
  ServiceOptions options = Options("http://127.0.0.1:9/collect");
  options.httpLibrary = "libfarebolt-missing-curl.so.4";
  EventService service(options);
  // One event before Initialize and one after it: both paths must reach the log although sending
  // has already failed.
  service.AddDesignEvent("early", std::nullopt);
  service.Initialize();
  service.AddDesignEvent("later", std::nullopt);
  service.Poll(0.0);
  service.Shutdown();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "libfarebolt-missing-curl.so.4"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "events are only written to the log"));
  const std::vector<AnalyticsEvent> events = Logged();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "early");
  EXPECT_EQ(events[1].name, "later");
}

TEST_F(EventServiceTest, EveryEventIsOneJsonLineWithAllItsFields) {
  EventService service(Options());
  service.AddDesignEvent("early", std::nullopt);  // before Initialize: kept, written by it
  service.SetCustomUserId("user-1");
  service.Initialize();
  // This is the second event, after the early one, hence seq 2 and index 1 in the checks below.
  service.AddProgressionEvent("Complete", "7", 120);
  service.AddProgressionEvent("Start", "-1", std::nullopt);
  service.AddDesignEvent("coins", 2.5f);

  const auto lines = EventLog::ReadFrom(data / "analytics/events.jsonl");
  ASSERT_EQ(lines.size(), 4u);
  // Compares the whole text, so field order, spacing and the explicit nulls are part of the
  // format. Only the session differs from run to run and is taken from the service.
  EXPECT_EQ(lines[1].text,
            "{\"time\":\"2026-12-24T09:30:00.123Z\",\"userId\":\"user-1\",\"session\":\"" +
                service.Session() +
                "\",\"seq\":2,\"kind\":\"progression\",\"level\":\"7\",\"status\":\"Complete\","
                "\"score\":120,\"name\":null,\"value\":null}");
  const auto events = Logged();
  EXPECT_EQ(events[0].name, "early");
  // The early event was added before the user id was set, yet carries it: the id is filled in when
  // Initialize writes the event.
  EXPECT_EQ(events[0].userId, "user-1");
  EXPECT_EQ(events[0].seq, 1u);
  EXPECT_FALSE(events[2].score);
  EXPECT_EQ(events[3].kind, "design");
  // 2.5 is exact in binary, so the step from float to double changes nothing and plain equality
  // holds.
  EXPECT_EQ(events[3].value, 2.5);
  EXPECT_EQ(service.GetStats().logged, 4u);
}

TEST_F(EventServiceTest, TheLogSurvivesAKillBetweenTwoEvents) {
  // The child uses this pipe to say that its first event has been added; without it the kill could
  // land before there is anything in the log.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The game: one event, then it is killed before the next.
    EventService service(Options());
    // Everything in this branch runs in the forked child. It leaves through _exit or the kill,
    // never by returning, as it would otherwise go on running the parent's tests.
    service.SetCustomUserId("killed");
    service.Initialize();
    service.AddProgressionEvent("Start", "3", std::nullopt);
    const char byte = 'x';
    // The byte goes out only after AddProgressionEvent has returned, so the parent's check covers
    // exactly that promise: once the call is back, the event survives.
    if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
    ::pause();
    // Not reached, since the kill arrives during pause; a Complete event in the log would show
    // that the child had run on.
    service.AddProgressionEvent("Complete", "3", 10);
    ::_exit(0);
  }
  char byte = 0;
  // Blocks until the child has written its byte. The result is kept and asserted only after the
  // child has been killed and reaped, so a failed check does not leave a process behind.
  const bool told = ::read(ready[0], &byte, 1) == 1;
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  ASSERT_TRUE(told);
  // True only if a signal ended the child. Had it left through _exit, no kill would have been
  // tested.
  ASSERT_TRUE(WIFSIGNALED(status));

  auto events = Logged();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].status, "Start");
  EXPECT_EQ(events[0].userId, "killed");

  // The next run appends after it.
  EventService next(Options());
  next.Initialize();
  next.AddProgressionEvent("Start", "3", std::nullopt);
  events = Logged();
  ASSERT_EQ(events.size(), 2u);
  // Each run has a session of its own, which tells the two Start events apart although level and
  // status are the same.
  EXPECT_NE(events[0].session, events[1].session);
}

TEST_F(EventServiceTest, ALineCutShortByACrashIsDroppedAndTheNextEventStartsOnItsOwnLine) {
  // No service has run in this folder yet, so the test makes the directory that its hand-written
  // log goes into.
  std::filesystem::create_directories(data / "analytics");
  const std::string whole =
      "{\"time\":\"t\",\"userId\":\"u\",\"session\":\"s\",\"seq\":1,\"kind\":\"design\",\"level\":null,"
      "\"status\":null,\"score\":null,\"name\":\"whole\",\"value\":null}\n";
  // The tail has no newline, which marks it as cut short. It is 15 bytes long, the number expected
  // in the warning; if it stayed, the next event would be glued onto it and both would be
  // unreadable.
  test::WriteFile(data / "analytics/events.jsonl", whole + "{\"time\":\"t\",\"us");
  EventService service(Options());
  service.Initialize();
  service.AddDesignEvent("after", std::nullopt);
  const auto events = Logged();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "whole");
  EXPECT_EQ(events[1].name, "after");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the last event was cut short (15 bytes"));
}

TEST_F(EventServiceTest, BatchesReachTheCollectorAndARefusedOneIsSentAgainAfterTheBackoff) {
  // One answer per request: 200 for e1 and e2 together, 500 for e3, 200 for the retry.
  test::TinyCollector collector({200, 500, 200});
  EventService service(Options(collector.Url()));
  service.Initialize();
  service.AddDesignEvent("e1", std::nullopt);
  service.AddDesignEvent("e2", std::nullopt);
  ASSERT_TRUE(Pump(service, 0.0, [&] { return service.GetStats().accepted == 2; }));

  service.AddDesignEvent("e3", std::nullopt);
  // The 500 arrives at game time 10.0, so with a first delay of 1 s the retry is due at 11.0. The
  // polls at 10.9 must send nothing, not even the new e4.
  ASSERT_TRUE(Pump(service, 10.0, [&] { return service.GetStats().failures == 1; }));  // the 500
  service.AddDesignEvent("e4", std::nullopt);
  for (int i = 0; i < 20; ++i) service.Poll(10.9);  // inside the 1 s backoff: nothing goes out
  EXPECT_EQ(collector.Requests().size(), 2u);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "did not take 1 events (HTTP 500); sending them again in 1 s"));

  ASSERT_TRUE(Pump(service, 11.0, [&] { return service.GetStats().pending == 0; }));
  // e3 went back to the queue when it was refused, so the retry takes it together with e4, still
  // in the order they were added.
  EXPECT_THAT(AcceptedNames(collector), ElementsAre(ElementsAre("e1", "e2"), ElementsAre("e3", "e4")));
  EXPECT_THAT(AcceptedNames(collector, 500), ElementsAre(ElementsAre("e3")));
  const auto stats = service.GetStats();
  EXPECT_EQ(stats.accepted, 4u);
  // The count is of failures in a row, so one accepted batch sets it back to 0 and the next
  // trouble starts again from the shortest delay.
  EXPECT_EQ(stats.failures, 0);
  EXPECT_TRUE(log.Contains("takes events again"));
  // Every event of the log reached the collector exactly once.
  std::multiset<std::uint64_t> accepted;
  // Counts seq numbers in a multiset, where an event accepted twice would show up twice and fail
  // the comparison.
  for (const auto& request : collector.Requests()) {
    if (request.status != 200) continue;
    const nlohmann::json body = nlohmann::json::parse(request.body);
    for (const auto& event : body.at("events")) accepted.insert(event.at("seq").get<std::uint64_t>());
  }
  EXPECT_EQ(accepted, (std::multiset<std::uint64_t>{1, 2, 3, 4}));
}

TEST_F(EventServiceTest, RetriesBackOffDoublingUpToTheCap) {
  test::TinyCollector collector({500, 500, 500, 500, 500});
  ServiceOptions options = Options(collector.Url());
  options.maxRetryDelay = 4.0;
  EventService service(options);
  service.Initialize();
  service.AddDesignEvent("e", std::nullopt);
  // Doubling from 1 s gives 1, 2, 4, 8, and the cap of 4 holds the last one at 4. Starting at 100,
  // the attempts are due at 100, 101, 103, 107 and 111.
  const double delays[] = {1, 2, 4, 4};
  double now = 100.0;
  for (int attempt = 1; attempt <= 4; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(Pump(service, now, [&] { return service.GetStats().failures == attempt; }));
    const double due = now + delays[attempt - 1];
    // Polls just before the due time, at 100.99 in the first round, must not send. The request
    // count after them proves it, and the next round then polls at the due time itself.
    for (int i = 0; i < 5; ++i) service.Poll(due - 0.01);
    EXPECT_EQ(collector.Requests().size(), static_cast<std::size_t>(attempt));  // not before its time
    now = due;
  }
  ASSERT_TRUE(Pump(service, now, [&] { return service.GetStats().failures == 5; }));
  EXPECT_EQ(collector.Requests().size(), 5u);
  std::vector<std::string> logged;
  // Collects the delay named in each warning; 22 is the length of the text searched for. There are
  // five entries for four delays because the fifth refusal announces one too.
  for (const auto& line : log.Lines())
    if (const auto at = line.text.find("sending them again in "); at != std::string::npos)
      logged.push_back(line.text.substr(at + 22));
  EXPECT_THAT(logged, ElementsAre("1 s", "2 s", "4 s", "4 s", "4 s"));
  EXPECT_EQ(service.GetStats().pending, 1u);  // never given up
}

TEST_F(EventServiceTest, EventsNotYetAcceptedAreSentByTheNextRunAndNeverTwice) {
  {
    EventService offline(Options(test::UnusedUrl()));
    offline.Initialize();
    offline.AddDesignEvent("r1", std::nullopt);
    offline.AddDesignEvent("r2", std::nullopt);
    // One failure is enough to know that the batch was tried. Both events stay pending and are
    // left to the next run.
    ASSERT_TRUE(Pump(offline, 0.0, [&] { return offline.GetStats().failures == 1; }));
    EXPECT_EQ(offline.GetStats().pending, 2u);
  }
  test::TinyCollector collector;
  {
    EventService next(Options(collector.Url()));
    next.Initialize();
    // The new service has added nothing yet: these two come from the log, from the saved cursor
    // onwards.
    EXPECT_EQ(next.GetStats().pending, 2u);
    next.AddDesignEvent("n1", std::nullopt);
    ASSERT_TRUE(Pump(next, 0.0, [&] { return next.GetStats().pending == 0; }));
  }
  {
    EventService third(Options(collector.Url()));
    third.Initialize();
    // The second run had all three accepted and moved the cursor past them, so a third run has
    // nothing old to send.
    EXPECT_EQ(third.GetStats().pending, 0u);
    third.AddDesignEvent("t1", std::nullopt);
    ASSERT_TRUE(Pump(third, 0.0, [&] { return third.GetStats().pending == 0; }));
  }
  // Joins the batches into one list, because the test cares about order and number of events and
  // not about how they were grouped.
  std::vector<std::string> all;
  for (const auto& batch : AcceptedNames(collector)) all.insert(all.end(), batch.begin(), batch.end());
  EXPECT_THAT(all, ElementsAre("r1", "r2", "n1", "t1"));
}

TEST_F(EventServiceTest, ShuttingDownSendsWhatWaitsWithinItsBudget) {
  test::TinyCollector collector;
  {
    EventService service(Options(collector.Url()));
    service.Initialize();
    service.AddDesignEvent("last", std::nullopt);
  }  // never polled: the end of the run sends it
  EXPECT_THAT(AcceptedNames(collector), ElementsAre(ElementsAre("last")));
  EventService next(Options(collector.Url()));
  next.Initialize();
  EXPECT_EQ(next.GetStats().pending, 0u);  // and it is not sent again
}

TEST_F(EventServiceTest, TheOfflineQueueKeepsTheNewestDropsTheOldestAndCountsThem) {
  {
    ServiceOptions options = Options(test::UnusedUrl());
    // With room for three, d pushes out a and e pushes out b, leaving c, d and e: two dropped,
    // five logged.
    options.offlineQueueLimit = 3;
    EventService offline(options);
    offline.Initialize();
    for (const char* name : {"a", "b", "c", "d", "e"}) offline.AddDesignEvent(name, std::nullopt);
    const auto stats = offline.GetStats();
    EXPECT_EQ(stats.pending, 3u);
    EXPECT_EQ(stats.dropped, 2u);
    EXPECT_EQ(stats.logged, 5u);  // the log keeps everything
  }
  int fullLines = 0;
  // Two events were dropped but the message must come once, so that a long time offline does not
  // fill the log with it.
  for (const auto& line : log.Lines())
    fullLines += line.text.find("the offline queue is full") != std::string::npos;
  EXPECT_EQ(fullLines, 1);

  test::TinyCollector collector;
  ServiceOptions options = Options(collector.Url());
  options.offlineQueueLimit = 3;
  EventService next(options);
  next.Initialize();
  ASSERT_TRUE(Pump(next, 0.0, [&] { return next.GetStats().pending == 0; }));
  EXPECT_THAT(AcceptedNames(collector), ElementsAre(ElementsAre("c", "d", "e")));
  // This run dropped nothing itself. The 2 was saved by the first run and is carried on, so the
  // count spans restarts.
  EXPECT_EQ(next.GetStats().dropped, 2u);
}

TEST_F(EventServiceTest, AnUnreadableOutboxCursorSendsFromTheStartOfTheLogRatherThanLoseEvents) {
  // Each case damages the cursor between two runs. Without a usable offset the service cannot know
  // what was accepted, so it starts at the beginning of the log: sending twice is the lesser harm.
  const struct {
    const char* what;
    std::function<void()> damage;
    const char* logged;
  } cases[] = {
      {"not JSON", [&] { test::WriteFile(data / "analytics/outbox.json", "{broken"); },
       "outbox.json: field \"offset\""},
      {"a folder", [&] { std::filesystem::create_directory(data / "analytics/outbox.json"); },
       "outbox.json: is a folder, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty folder and an empty log; otherwise the second could pass on
    // events or messages of the first.
    std::filesystem::remove_all(data / "analytics");
    log.Clear();
    {
      // No collector is set here, so the event is in the log but was never sent, and the next run
      // has to find it there.
      EventService first(Options());
      first.Initialize();
      first.AddDesignEvent("old", std::nullopt);
    }
    c.damage();
    test::TinyCollector collector;
    EventService next(Options(collector.Url()));
    next.Initialize();
    ASSERT_TRUE(Pump(next, 0.0, [&] { return next.GetStats().pending == 0; }));
    EXPECT_THAT(AcceptedNames(collector), ElementsAre(ElementsAre("old")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
  }
}

// A line that is not an event (a damaged log, or a cursor pointing into the middle of a line) is set
// aside once, counted, logged once, and never blocks the events after it.
TEST_F(EventServiceTest, LinesThatAreNotEventsAreSetAsideAndTheRestIsSent) {
  {
    EventService first(Options());
    first.Initialize();
    first.AddDesignEvent("a", std::nullopt);
  }
  // Kept because the expected content of set-aside.jsonl is worked out from this line below.
  const std::string firstLine = test::ReadFile(data / "analytics/events.jsonl");
  {
    std::ofstream out(data / "analytics/events.jsonl", std::ios::app);
    // Two kinds of damage: text that is not JSON, and valid JSON that is not an object and so
    // cannot be an event.
    out << "not json at all\n[1, 2]\n";
  }
  {
    EventService second(Options());
    second.Initialize();
    second.AddDesignEvent("b", std::nullopt);
  }
  // The cursor points into the middle of the first line.
  test::WriteFile(data / "analytics/outbox.json", R"({"offset": 5, "dropped": 0})");
  test::TinyCollector collector;
  {
    EventService next(Options(collector.Url()));
    next.Initialize();
    ASSERT_TRUE(Pump(next, 0.0, [&] { return next.GetStats().pending == 0; }));
    // Event a does not arrive: reading from offset 5 leaves just the rest of its line, which is no
    // longer an event.
    EXPECT_THAT(AcceptedNames(collector), ElementsAre(ElementsAre("b")));
  }
  const std::string aside = test::ReadFile(data / "analytics/set-aside.jsonl");
  EXPECT_EQ(aside, firstLine.substr(5) + "not json at all\n[1, 2]\n");
  // Three pieces in all: the remainder of the first line and the two lines appended by hand. The
  // number is kept in the cursor file.
  EXPECT_EQ(nlohmann::json::parse(test::ReadFile(data / "analytics/outbox.json"))["setAside"], 3);
  int logged = 0;
  for (const auto& line : log.Lines()) logged += line.text.find("set aside") != std::string::npos;
  // The three pieces share a single log line.
  EXPECT_EQ(logged, 1);
  // Nothing is set aside twice: the next run finds nothing to send.
  EventService again(Options(collector.Url()));
  again.Initialize();
  EXPECT_EQ(again.GetStats().pending, 0u);
  EXPECT_EQ(test::ReadFile(data / "analytics/set-aside.jsonl"), aside);
}

// A 4xx (other than 408 and 429) refuses the batch for good: it is halved until the event at fault is
// alone, that one is set aside, and every other event still reaches the collector, with no back-off.
TEST_F(EventServiceTest, ABatchRefusedForGoodIsSplitToSetTheBadEventAside) {
  // [e1 bad e3 e4] 400, [e1 bad] 400, [e1] 200, [bad e3 e4] 400, [bad] 400 (set aside), [e3 e4] 429
  // (busy: back off and try again), then 200.
  test::TinyCollector collector({400, 400, 200, 400, 400, 429, 200});
  EventService service(Options(collector.Url()));
  service.Initialize();
  for (const char* name : {"e1", "bad", "e3", "e4"}) service.AddDesignEvent(name, std::nullopt);
  // Stops at the first failure, which is the 429. The five answers before it, four of them 400,
  // all come at time 0.0 and do not count as failures, so no delay is served between the halves.
  ASSERT_TRUE(Pump(service, 0.0, [&] { return service.GetStats().failures == 1; }));
  EXPECT_EQ(collector.Requests().size(), 6u);
  EXPECT_EQ(service.GetStats().pending, 2u);  // the 429 keeps them
  // The 429 started the 1 s delay at time 0.0, so the retry of e3 and e4 is due at 1.0.
  ASSERT_TRUE(Pump(service, 1.0, [&] { return service.GetStats().pending == 0; }));
  EXPECT_THAT(AcceptedNames(collector), ElementsAre(ElementsAre("e1"), ElementsAre("e3", "e4")));
  EXPECT_THAT(AcceptedNames(collector, 400),
              ElementsAre(ElementsAre("e1", "bad", "e3", "e4"), ElementsAre("e1", "bad"),
                          ElementsAre("bad", "e3", "e4"), ElementsAre("bad")));
  // Hands over the whole file as a single line, since only the event that was refused alone
  // belongs in it.
  const auto aside = AnalyticsEvent::FromJsonLine(test::ReadFile(data / "analytics/set-aside.jsonl"));
  ASSERT_TRUE(aside);
  EXPECT_EQ(aside->name, "bad");
}

// Only https, or http on this machine, carries the events; and no log line shows what the URL
// carries besides where it leads (user info and query hold credentials and keys).
TEST_F(EventServiceTest, CollectorUrlsAreCheckedAndLoggedWithoutCredentials) {
  // Plain http passes for the loopback forms alone, by number, by name and as IPv6; for another
  // machine https is required.
  const struct {
    const char* url;
    bool accepted;
  } cases[] = {
      {"https://collector.example/e", true},
      {"http://127.0.0.1:9/e", true},
      {"http://localhost/e", true},
      {"http://[::1]:8080/e", true},
      {"http://collector.example/e", false},
      {"ftp://127.0.0.1/e", false},
      {"not a url", false},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Tervalo::Analytics::Sdk::CollectorUrl::Parse(c.url, error).has_value(), c.accepted)
        << c.url << error;
  }

  // The refusal is here to provoke the warning that names the collector, the place where a
  // credential could leak into the log.
  test::TinyCollector collector({500});
  std::string url = collector.Url();
  url.insert(url.find("127.0.0.1"), "player:secret@");
  url += "?key=k3y";
  EventService service(Options(url));
  service.Initialize();
  service.AddDesignEvent("e", std::nullopt);
  ASSERT_TRUE(Pump(service, 0.0, [&] { return service.GetStats().failures == 1; }));
  bool shown = false;
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("k3y"), std::string::npos) << line.text;
    // Makes sure that the warning did appear with the bare address, since a log that says nothing
    // would pass the two checks above.
    shown = shown || line.text.find(collector.Url() + " did not take") != std::string::npos;
  }
  EXPECT_TRUE(shown);

  EventService plain(Options("http://collector.example/e"));
  plain.Initialize();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "plain http to another machine"));
  plain.AddDesignEvent("kept", std::nullopt);
  EXPECT_EQ(plain.GetStats().pending, 0u);  // logged, never queued for that collector
}

// The back-off is measured on the machine's clock: a headless run steps game time far faster than
// that, and must not ask a failing collector again every few frames.
TEST_F(EventServiceTest, TheComponentBacksOffOnRealTimeNotGameTime) {
  engine::World world;
  auto& component =
      world.CreateObject("Analytics").AddComponent<Tervalo::Analytics::Sdk::EventServiceComponent>();
  EventService& service = component.Configure(Options(test::UnusedUrl()));
  service.Initialize();
  service.AddDesignEvent("e", std::nullopt);
  // On game time, delays of 1 and 2 s would bring a third failure after about 3 of these 20
  // seconds.
  for (int frame = 0; frame < 1200; ++frame) {  // 20 s of game time, a fraction of a second of real time
    world.Step(1.0f / 60.0f);
    service.WaitForNetwork(1);
  }
  // At least one failure shows that the component polls the service at all. Two are allowed
  // because a slow machine may take longer than the first real second over the loop.
  EXPECT_GE(service.GetStats().failures, 1);
  EXPECT_LE(service.GetStats().failures, 2);
}

}  // namespace
