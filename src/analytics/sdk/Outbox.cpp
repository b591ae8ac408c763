/*
 * Holds unsent events in a queue whose first inFlight_ entries are the batch being sent. Load
 * fills it from the log and Push adds at the back; TakeBatch marks entries at the front, which
 * Accept then removes or Release unmarks. Whenever an entry leaves, sent or dropped, cursor_ moves
 * to that entry's end in the log, and SaveCursor makes the move lasting.
 */
#include "analytics/sdk/Outbox.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "analytics/sdk/EventLog.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFileWriter.h"

namespace Tervalo::Analytics::Sdk {
namespace {

struct Cursor {
  std::uint64_t offset = 0;
  std::uint64_t dropped = 0;
};

Cursor ReadCursor(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  const auto offset = json.is_object() ? json.find("offset") : json.end();
  if (json.is_object() && offset != json.end() && offset->is_number_unsigned()) {
    Cursor cursor{offset->get<std::uint64_t>(), 0};
    if (const auto d = json.find("dropped"); d != json.end() && d->is_number_unsigned())
      cursor.dropped = d->get<std::uint64_t>();
    return cursor;
  }
  engine::Log::Error(
      "TERVALO ANALYTICS: {}: field \"offset\" is missing or not a whole number; the unsent events "
      "are read from the start of the log",
      file.string());
  return {};
}

}  // namespace

// A limit of 0 becomes 1; otherwise each event would be dropped as soon as it was pushed.
Outbox::Outbox(std::filesystem::path cursorFile, std::size_t limit)
    : cursorFile_(std::move(cursorFile)), limit_(limit > 0 ? limit : 1) {}

void Outbox::Load(const std::filesystem::path& logFile) {
  const Cursor cursor = ReadCursor(cursorFile_);
  cursor_ = cursor.offset;
  dropped_ = cursor.dropped;
  std::error_code ec;
  const auto logSize = std::filesystem::file_size(logFile, ec);
  // A cursor equal to the size is normal: everything was sent. With a cursor of 500 and a log of
  // 300 bytes, the offset belongs to other contents, so reading starts at 0.
  if (!ec && cursor_ > logSize) {
    engine::Log::Warning(
        "TERVALO ANALYTICS: {} is shorter than the outbox's cursor; sending it from its start",
        logFile.string());
    cursor_ = 0;
  }
  // Push applies the limit here too: with a limit of 3 and five lines, the cursor ends after the
  // second line and dropped_ grows by 2.
  for (EventLog::Line& line : EventLog::ReadFrom(logFile, cursor_)) Push(std::move(line.text), line.end);
}

void Outbox::Push(std::string line, std::optional<std::uint64_t> logEnd) {
  pending_.push_back({std::move(line), logEnd});
  while (pending_.size() > limit_) DropOldest();
}

void Outbox::DropOldest() {
  if (!droppedLogged_) {
    droppedLogged_ = true;
    engine::Log::Warning("TERVALO ANALYTICS: the offline queue is full ({} events); the oldest are dropped",
                         limit_);
  }
  // The cursor moves only in memory here; the file follows at the next SaveCursor. An event that
  // is not in the log leaves it where it is.
  if (pending_.front().logEnd) cursor_ = *pending_.front().logEnd;
  pending_.pop_front();
  // The oldest entry belongs to the batch if there is one, so the batch shrinks with it and Accept
  // will not remove an event that was never sent.
  if (inFlight_ > 0) --inFlight_;
  ++dropped_;
}

std::string Outbox::TakeBatch(std::size_t max) {
  inFlight_ = std::min(max, pending_.size());
  std::string body = "{\"events\":[";
  // The lines are JSON already, so they are joined as they are; an empty queue gives {"events":[]}
  // and nothing in flight.
  for (std::size_t i = 0; i < inFlight_; ++i) {
    if (i > 0) body += ',';
    body += pending_[i].line;
  }
  body += "]}";
  return body;
}

void Outbox::Accept() {
  for (; inFlight_ > 0; --inFlight_) {
    if (pending_.front().logEnd) cursor_ = *pending_.front().logEnd;
    pending_.pop_front();
  }
  SaveCursor();
}

bool Outbox::SaveCursor() {
  const nlohmann::json json{{"offset", cursor_}, {"dropped", dropped_}};
  std::string error;
  if (engine::WriteFileAtomically(cursorFile_, json.dump() + "\n", &error)) return true;
  engine::Log::Error("TERVALO ANALYTICS: the outbox cursor could not be saved: {}", error);
  return false;
}

}  // namespace Tervalo::Analytics::Sdk
