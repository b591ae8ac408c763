#pragma once
// Tervalo::Analytics::Sdk::EventService: our analytics SDK.
//
//   SetCustomUserId(id), Initialize()   the user id goes into every event; Initialize starts a session
//                                       (a new random id), opens the log and, with a collector, takes
//                                       up the events not yet accepted from earlier runs
//   AddProgressionEvent / AddDesignEvent  one event: appended to the log at once (EventLog) and, with a
//                                       collector, queued for it (Outbox); events added before
//                                       Initialize are kept and written by it, in order
//   Poll(now)                           drives the HTTP side; call it every frame with a steady clock in
//                                       seconds. It never blocks. One batch is in flight at a time; a
//                                       refused or failed batch is sent again after 1 s, then 2, 4, …
//                                       up to 60 s (ServiceOptions), then as often as that until taken;
//                                       a batch refused for good (a 4xx other than 408 and 429) is
//                                       halved until the event at fault is alone, which is then set
//                                       aside (Outbox), so the others still go
// The collector must be https, or http on the loopback (CollectorUrl); another URL is refused with
// an error at Initialize and the events are only logged. Log lines show it without user info or query.
//   Flush(seconds)                      blocks up to `seconds` sending what waits, ignoring the
//                                       backoff once; stops at the first failure (for the end of a run)
//   Shutdown()                          flushes (ServiceOptions::shutdownFlushSeconds), saves the
//                                       outbox's cursor and syncs the log (the destructor does it too);
//                                       what is still not accepted is sent by the next run
// Files in the data folder: "analytics/events.jsonl" (AnalyticsEvent lines), "analytics/outbox.json".
// Failures (disk, network, no libcurl to send with) are logged and never reach the game; without
// libcurl the events are only logged, as without a collector. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/sdk/AnalyticsEvent.h"
#include "analytics/sdk/HttpPoster.h"
#include "analytics/sdk/ServiceOptions.h"

namespace Tervalo::Analytics::Sdk {

class EventLog;
class Outbox;

class EventService {
 public:
  static constexpr std::string_view kLogFile = "analytics/events.jsonl";
  static constexpr std::string_view kOutboxFile = "analytics/outbox.json";

  struct Stats {
    std::uint64_t logged = 0;    // events written to the log this run
    std::uint64_t accepted = 0;  // events the collector took this run
    std::size_t pending = 0;     // events waiting for the collector
    std::uint64_t dropped = 0;   // events the full offline queue dropped (all runs)
    int failures = 0;            // failed attempts in a row
  };

  explicit EventService(ServiceOptions options);
  ~EventService();
  EventService(const EventService&) = delete;
  EventService& operator=(const EventService&) = delete;

  void SetCustomUserId(std::string userId) { userId_ = std::move(userId); }
  void Initialize();
  bool IsInitialized() const { return initialized_; }
  const std::string& Session() const { return session_; }
  const std::string& UserId() const { return userId_; }
  const std::string& CollectorUrl() const { return options_.collectorUrl; }

  void AddProgressionEvent(std::string_view status, std::string_view progress,
                           std::optional<std::int32_t> score);
  void AddDesignEvent(std::string_view eventName, std::optional<float> value);

  void Poll(double now);
  // Blocks up to `milliseconds` for network activity while a batch is in flight (tools, tests).
  void WaitForNetwork(int milliseconds);
  void Flush(double seconds);
  void Shutdown();

  Stats GetStats() const;
  std::filesystem::path LogFile() const;

 private:
  void Record(AnalyticsEvent event);
  void Write(const AnalyticsEvent& event);
  void OnBatchResult(const HttpPoster::Result& result, double now);
  static bool RefusedForGood(long status);
  std::string Now() const;

  ServiceOptions options_;
  std::unique_ptr<EventLog> log_;
  std::unique_ptr<Outbox> outbox_;
  std::unique_ptr<HttpPoster> poster_;
  std::vector<AnalyticsEvent> early_;  // added before Initialize
  std::string userId_;
  std::string session_;
  std::uint64_t seq_ = 0;
  bool initialized_ = false;
  bool shutDown_ = false;
  double nextAttempt_ = 0.0;
  std::size_t batchInFlight_ = 0;
  std::size_t batchLimit_ = 0;        // a smaller batch while one refused for good is split; 0: batchSize
  std::string shownUrl_;              // the collector as log lines show it (no credentials, no query)
  std::uint64_t failedAttempts_ = 0;  // every failed attempt of the run
  Stats stats_;
};

}  // namespace Tervalo::Analytics::Sdk
