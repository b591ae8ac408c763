#pragma once
// Tervalo::Analytics::Sdk::Outbox: the events the collector has not accepted yet, oldest first.
//
// The event log is the outbox's storage: the outbox keeps, in its cursor file
// ("analytics/outbox.json": {"offset": N, "dropped": D}), the log offset of its oldest event, so the
// events after it are sent again after a restart (Load). Each accepted batch moves the cursor on and
// rewrites the file atomically. A crash between the collector's answer and that write sends the batch
// once more; the events' (session, seq) let a collector recognise it.
//
// Bounded: beyond `limit` events the oldest are dropped (also from a batch in flight: its answer then
// accounts only for what is left of it). Drops are counted (Dropped(), kept in the cursor file) and
// the first one of a run is logged. A cursor file that is not readable (not JSON, a folder, too large)
// is reported and read as "from the log's start", which sends old events again rather than lose any.
//
// Set aside: a line of the log that is not a JSON object (a damaged log, a cursor that points
// mid-line) is never sent, and an event the collector refuses for good (SetAsideInFlight) leaves the
// outbox; both are appended to "set-aside.jsonl" beside the cursor, counted (SetAside(), kept in the
// cursor file as "setAside" once there are any) and the first of a run is logged, so one bad line
// never blocks the events after it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Tervalo::Analytics::Sdk {

class Outbox {
 public:
  Outbox(std::filesystem::path cursorFile, std::size_t limit);

  // Takes the log's events after the stored cursor (the oldest beyond the limit dropped).
  void Load(const std::filesystem::path& logFile);
  // One more event: its JSON line and where it ends in the log (nullopt when it is not in the log).
  void Push(std::string line, std::optional<std::uint64_t> logEnd);

  bool Empty() const { return pending_.empty(); }
  std::size_t Size() const { return pending_.size(); }
  std::uint64_t Dropped() const { return dropped_; }
  std::size_t InFlight() const { return inFlight_; }

  // The oldest events, at most `max`, as the body of one POST ({"events":[…]}); they stay pending
  // (in flight) until Accept or Release.
  std::string TakeBatch(std::size_t max);
  // The collector took the batch in flight: its events leave the outbox and the cursor is saved.
  void Accept();
  // The batch in flight was not taken: its events are sent again later.
  void Release() { inFlight_ = 0; }
  // The one event in flight was refused for good: it is set aside (see above) and the cursor saved.
  void SetAsideInFlight(std::string_view why);
  std::uint64_t SetAside() const { return setAside_; }
  // Saves the cursor (also done by Accept); false when the file could not be written (logged).
  bool SaveCursor();

 private:
  struct Entry {
    std::string line;
    std::optional<std::uint64_t> logEnd;
  };
  void DropOldest();
  void Keep(std::string_view line, std::string_view why);

  std::filesystem::path cursorFile_;
  std::size_t limit_;
  std::deque<Entry> pending_;
  std::size_t inFlight_ = 0;
  std::uint64_t cursor_ = 0;  // log offset of the oldest pending event (or past the last one sent)
  std::uint64_t dropped_ = 0;
  bool droppedLogged_ = false;
  std::uint64_t setAside_ = 0;
  bool setAsideLogged_ = false;
};

}  // namespace Tervalo::Analytics::Sdk
