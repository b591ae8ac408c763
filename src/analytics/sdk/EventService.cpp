/*
 * Records game events, writes each to the local log and, with a usable collector, sends them in
 * batches. Events pass from the Add methods through Record, which stamps ids and sequence, to
 * Write, which feeds the log and then the outbox. Poll drives the sending, one batch at a time,
 * and OnBatchResult settles each answer and sets nextAttempt_. That time is on the clock of Poll's
 * caller, separate from the wall clock used for event times. Events added before Initialize wait
 * in early_.
 */
#include "analytics/sdk/EventService.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <random>
#include <stdexcept>

#include "analytics/sdk/CollectorUrl.h"
#include "analytics/sdk/EventLog.h"
#include "analytics/sdk/HttpPoster.h"
#include "analytics/sdk/Outbox.h"
#include "engine/core/Log.h"

namespace Tervalo::Analytics::Sdk {
namespace {

std::string NewSessionId() {
  std::random_device device;
  // Two draws fill the upper and lower halves of 64 bits, printed as 16 digits with leading zeros.
  const std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  return fmt::format("{:016x}", bits);
}

std::string FormatUtc(std::chrono::system_clock::time_point when) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  // Whole seconds go through the calendar, the rest is printed as milliseconds: 1500 ms gives
  // "1970-01-01T00:00:01.500Z".
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
}

}  // namespace

EventService::EventService(ServiceOptions options) : options_(std::move(options)) {}

EventService::~EventService() { Shutdown(); }

std::filesystem::path EventService::LogFile() const { return options_.dataFolder.Root() / kLogFile; }

std::string EventService::Now() const {
  return FormatUtc(options_.wallClock ? options_.wallClock() : std::chrono::system_clock::now());
}

void EventService::Initialize() {
  if (initialized_) return;
  // Set before the replay at the end, because Record would otherwise put the early events back
  // into early_.
  initialized_ = true;
  shutDown_ = false;
  session_ = NewSessionId();
  options_.dataFolder.Ensure();
  log_ = std::make_unique<EventLog>(LogFile());
  std::optional<::Tervalo::Analytics::Sdk::CollectorUrl> collector;
  if (!options_.collectorUrl.empty()) {
    std::string error;
    collector = ::Tervalo::Analytics::Sdk::CollectorUrl::Parse(options_.collectorUrl, error);
    if (!collector) engine::Log::Error("TERVALO ANALYTICS: {}; events are only written to the log", error);
  }
  if (collector) {
    // Without its HTTP library the game plays on and keeps its events for a later run.
    try {
      poster_ = std::make_unique<HttpPoster>(options_.requestTimeout, options_.httpLibrary);
    } catch (const std::runtime_error& e) {
      engine::Log::Error("TERVALO ANALYTICS: {}; events are only written to the log", e.what());
      // Dropping the collector also skips the outbox below, so poster_ and outbox_ exist together;
      // Poll and Flush test only poster_ and rely on this.
      collector.reset();
    }
  }
  if (collector) {
    shownUrl_ = collector->Display();
    outbox_ = std::make_unique<Outbox>(options_.dataFolder.Root() / kOutboxFile, options_.offlineQueueLimit);
    // Runs before the early events are written, so the log it reads holds only events of earlier
    // runs.
    outbox_->Load(LogFile());
    if (!outbox_->Empty())
      engine::Log::Info("TERVALO ANALYTICS: {} events of earlier runs wait for {}", outbox_->Size(),
                        shownUrl_);
  }
  // Comes last because Write needs log_ and, when sending, outbox_. The events keep the time they
  // were added but take this session's id and numbers.
  std::vector<AnalyticsEvent> early = std::move(early_);
  early_.clear();
  for (AnalyticsEvent& event : early) Record(std::move(event));
}

void EventService::AddProgressionEvent(std::string_view status, std::string_view progress,
                                       std::optional<std::int32_t> score) {
  AnalyticsEvent event;
  event.time = Now();
  event.kind = AnalyticsEvent::kProgression;
  event.level = std::string(progress);
  event.status = std::string(status);
  if (score) event.score = *score;
  Record(std::move(event));
}

void EventService::AddDesignEvent(std::string_view eventName, std::optional<float> value) {
  AnalyticsEvent event;
  event.time = Now();
  event.kind = AnalyticsEvent::kDesign;
  event.name = std::string(eventName);
  // JSON has no form for NaN or infinity; such an event is still recorded, without a value.
  if (value && std::isfinite(*value)) event.value = *value;
  Record(std::move(event));
}

void EventService::Record(AnalyticsEvent event) {
  if (!initialized_) {
    early_.push_back(std::move(event));
    return;
  }
  event.userId = userId_;
  event.session = session_;
  event.seq = ++seq_;
  Write(event);
}

void EventService::Write(const AnalyticsEvent& event) {
  std::string line = event.ToJsonLine();
  // The log comes first because its end offset goes along to the outbox, and because Push takes
  // the line's text away. When the append fails, end is empty and the event is still queued for
  // sending.
  const std::optional<std::uint64_t> end = log_->Append(line);
  if (end) ++stats_.logged;
  if (outbox_) outbox_->Push(std::move(line), end);
}

void EventService::Poll(double now) {
  if (!initialized_ || !poster_) return;
  // A finished request is settled first, so its batch is accepted or released before another is
  // taken.
  if (auto result = poster_->Poll()) OnBatchResult(*result, now);
  if (poster_->Busy() || outbox_->Empty() || now < nextAttempt_) return;
  // A batchLimit_ of 0 means the normal batch size; other values come from halving a refused
  // batch.
  poster_->Post(options_.collectorUrl,
                outbox_->TakeBatch(batchLimit_ > 0 ? batchLimit_ : options_.batchSize));
  batchInFlight_ = outbox_->InFlight();
  // Picks up a result that is ready at once, instead of leaving it for the next call.
  if (auto result = poster_->Poll()) OnBatchResult(*result, now);
}

// A 4xx answer other than 408 (timeout) and 429 (too many requests) says the batch itself is wrong:
// sending it again would be refused again, forever, with every later event stuck behind it.
bool EventService::RefusedForGood(long status) {
  return status >= 400 && status < 500 && status != 408 && status != 429;
}

void EventService::OnBatchResult(const HttpPoster::Result& result, double now) {
  const bool accepted = result.accepted;
  const std::string& error = result.error;
  if (!accepted && RefusedForGood(result.status)) {
    // Halve the batch until the event at fault is alone, then set it aside; no back-off meanwhile.
    if (outbox_->InFlight() > 1) {
      // A refused batch of 8 is retried as 4, 2 and 1 while the refusals go on. An accepted part
      // resets the limit, so the next batch has full size again.
      batchLimit_ = std::max<std::size_t>(1, outbox_->InFlight() / 2);
      outbox_->Release();
    } else {
      outbox_->SetAsideInFlight("refused by the collector (" + error + ")");
      batchLimit_ = 0;
    }
    // Neither failure counter changes on this path, so Flush keeps going while a bad event is
    // being singled out.
    nextAttempt_ = now;
    return;
  }
  if (accepted) {
    batchLimit_ = 0;
    // Counted before Accept, while the batch is still in flight.
    stats_.accepted += outbox_->InFlight();
    outbox_->Accept();
    if (stats_.failures > 0) engine::Log::Info("TERVALO ANALYTICS: {} takes events again", shownUrl_);
    stats_.failures = 0;
    nextAttempt_ = now;
    return;
  }
  outbox_->Release();
  ++stats_.failures;
  ++failedAttempts_;
  // Doubles with each failure in a row: a first delay of 2 s and a maximum of 60 s give 2, 4, 8,
  // 16, 32, then 60. The exponent stops at 30 so the power stays bounded.
  const double delay = std::min(options_.maxRetryDelay,
                                options_.firstRetryDelay * std::pow(2.0, std::min(stats_.failures - 1, 30)));
  nextAttempt_ = now + delay;
  engine::Log::Warning("TERVALO ANALYTICS: {} did not take {} events ({}); sending them again in {} s",
                       shownUrl_, batchInFlight_, error, delay);
}

void EventService::WaitForNetwork(int milliseconds) {
  if (poster_) poster_->Wait(milliseconds);
}

void EventService::Flush(double seconds) {
  if (!initialized_ || !poster_ || seconds <= 0.0) return;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  // stats_.failures would not do for this comparison, since success resets it: 1 before, 0 after a
  // success and 1 after a new failure would look unchanged. failedAttempts_ only grows.
  const std::uint64_t failedBefore = failedAttempts_;
  // Clears any back-off, and Poll(0.0) below then passes its time check. The first failed attempt
  // ends the loop, so an unreachable collector is not tried until the deadline.
  nextAttempt_ = 0.0;
  while (Clock::now() < deadline && failedAttempts_ == failedBefore &&
         (poster_->Busy() || !outbox_->Empty())) {
    Poll(0.0);
    // Waits up to 20 ms for network activity so the loop does not spin at full speed.
    WaitForNetwork(20);
  }
}

void EventService::Shutdown() {
  // Makes a second call harmless, as when the destructor follows an explicit Shutdown.
  if (!initialized_ || shutDown_) return;
  Flush(options_.shutdownFlushSeconds);
  shutDown_ = true;
  if (poster_) poster_->Cancel();
  if (outbox_) {
    // The cancelled batch goes back to the waiting events before the cursor is saved, so it is not
    // treated as delivered.
    outbox_->Release();
    outbox_->SaveCursor();
  }
  if (log_) log_->Sync();
}

EventService::Stats EventService::GetStats() const {
  // Works on a copy; the pending and dropped counts are fetched from the outbox on each call and
  // keep their defaults without one.
  Stats stats = stats_;
  if (outbox_) {
    stats.pending = outbox_->Size();
    stats.dropped = outbox_->Dropped();
  }
  return stats;
}

}  // namespace Tervalo::Analytics::Sdk
