/*
 * Keeps unsent event lines in a queue whose front entries, inFlight_ of them, form the batch being
 * sent. Load fills the queue from the log, Push appends to it, and TakeBatch marks the front and
 * builds the body. Accept, SetAsideInFlight and DropOldest remove entries from the front and move
 * cursor_ to the removed entry's end in the log. Since entries leave oldest first, the saved
 * offset does not pass an event that still waits.
 */
#include "analytics/sdk/Outbox.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "analytics/sdk/EventLog.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFileWriter.h"
#include "engine/storage/BoundedRead.h"

namespace Tervalo::Analytics::Sdk {
namespace {

// The defaults describe a first run: read from the log's start, with nothing counted yet.
struct Cursor {
  std::uint64_t offset = 0;
  std::uint64_t dropped = 0;
  std::uint64_t setAside = 0;
};

// A count that is missing, negative or not a whole number reads as 0, so a damaged count does not
// discard a good offset.
std::uint64_t CountField(const nlohmann::json& json, const char* name) {
  const auto field = json.find(name);
  return field != json.end() && field->is_number_unsigned() ? field->get<std::uint64_t>() : 0;
}

Cursor ReadCursor(const std::filesystem::path& file) {
  std::error_code ec;
  // A missing file is the normal first run, so it is not logged as an error.
  if (!std::filesystem::exists(file, ec)) return {};
  std::string error;
  const std::optional<std::string> text = engine::ReadFileBounded(file, engine::read_limit::kDataFile, error);
  if (!text) {
    engine::Log::Error("TERVALO ANALYTICS: {}: {}; the unsent events are read from the start of the log",
                       file.string(), error);
    return {};
  }
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  const auto offset = json.is_object() ? json.find("offset") : json.end();
  if (json.is_object() && offset != json.end() && offset->is_number_unsigned())
    return {offset->get<std::uint64_t>(), CountField(json, "dropped"), CountField(json, "setAside")};
  engine::Log::Error(
      "TERVALO ANALYTICS: {}: field \"offset\" is missing or not a whole number; the unsent events "
      "are read from the start of the log",
      file.string());
  return {};
}

}  // namespace

// A limit of 0 becomes 1; otherwise Push would drop the very event it had just added.
Outbox::Outbox(std::filesystem::path cursorFile, std::size_t limit)
    : cursorFile_(std::move(cursorFile)), limit_(limit > 0 ? limit : 1) {}

void Outbox::Load(const std::filesystem::path& logFile) {
  const Cursor cursor = ReadCursor(cursorFile_);
  cursor_ = cursor.offset;
  dropped_ = cursor.dropped;
  setAside_ = cursor.setAside;
  std::error_code ec;
  const auto logSize = std::filesystem::file_size(logFile, ec);
  // An offset past the end means the log was replaced or cut. When the size cannot be read, the
  // cursor is left as it is.
  if (!ec && cursor_ > logSize) {
    engine::Log::Warning(
        "TERVALO ANALYTICS: {} is shorter than the outbox's cursor; sending it from its start",
        logFile.string());
    cursor_ = 0;
  }
  const std::uint64_t keptBefore = setAside_;
  // Queuing a line does not move the cursor. With the cursor at 0, a bad line ending at 40 and a
  // good one ending at 90, the cursor goes to 40 here and reaches 90 once the good event leaves
  // the queue.
  for (EventLog::Line& line : EventLog::ReadFrom(logFile, cursor_)) {
    const nlohmann::json event = nlohmann::json::parse(line.text, nullptr, /*allow_exceptions=*/false);
    if (event.is_object()) {
      Push(std::move(line.text), line.end);
      continue;
    }
    Keep(line.text, "not a JSON object");
    if (pending_.empty()) cursor_ = line.end;  // nothing before it waits: the cursor may pass it
  }
  // Saved at once so that the new count, and any bad lines passed at the front, survive a run that
  // sends nothing.
  if (setAside_ != keptBefore) SaveCursor();
}

void Outbox::Keep(std::string_view line, std::string_view why) {
  ++setAside_;
  const std::filesystem::path file = cursorFile_.parent_path() / "set-aside.jsonl";
  if (!setAsideLogged_) {
    setAsideLogged_ = true;
    engine::Log::Error(
        "TERVALO ANALYTICS: an event line is {}; it is set aside in {} and not sent (more such "
        "lines are counted in the outbox cursor, not logged)",
        why, file.string());
  }
  // Append mode keeps the lines set aside earlier, including those of other runs.
  if (std::FILE* out = std::fopen(file.c_str(), "ab")) {
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    if (std::fclose(out) != 0) engine::Log::Warning("TERVALO ANALYTICS: cannot write {}", file.string());
  }
}

void Outbox::SetAsideInFlight(std::string_view why) {
  // Acts only on a batch of exactly one, since in a larger batch the refused event is unknown. The
  // count may also have reached 0, when the full queue dropped that event while its request ran.
  if (inFlight_ != 1 || pending_.empty()) return;
  Keep(pending_.front().line, why);
  // An event without a log position leaves the cursor where it was.
  if (pending_.front().logEnd) cursor_ = *pending_.front().logEnd;
  pending_.pop_front();
  inFlight_ = 0;
  SaveCursor();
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
  if (pending_.front().logEnd) cursor_ = *pending_.front().logEnd;
  pending_.pop_front();
  // The batch sits at the front, so the dropped entry belonged to it if one is in flight. With 100
  // in flight and 3 dropped, the count is 97, and Accept then removes just those 97 and not 3
  // newer events that were never sent.
  if (inFlight_ > 0) --inFlight_;
  ++dropped_;
}

std::string Outbox::TakeBatch(std::size_t max) {
  // Fewer events than `max` give a smaller batch, and an empty queue gives {"events":[]} with
  // nothing in flight.
  inFlight_ = std::min(max, pending_.size());
  std::string body = "{\"events\":[";
  for (std::size_t i = 0; i < inFlight_; ++i) {
    if (i > 0) body += ',';
    // The lines are already JSON, so they are joined as text: {"a":1} and {"b":2} become
    // {"events":[{"a":1},{"b":2}]}.
    body += pending_[i].line;
  }
  body += "]}";
  return body;
}

void Outbox::Accept() {
  // Counts down to 0, which also ends the in-flight state, so no Release is needed afterwards.
  for (; inFlight_ > 0; --inFlight_) {
    if (pending_.front().logEnd) cursor_ = *pending_.front().logEnd;
    pending_.pop_front();
  }
  SaveCursor();
}

bool Outbox::SaveCursor() {
  nlohmann::json json{{"offset", cursor_}, {"dropped", dropped_}};
  if (setAside_ > 0) json["setAside"] = setAside_;
  std::string error;
  // After a failed write the cursor in memory stays ahead of the file; the next successful save
  // catches up.
  if (engine::WriteFileAtomically(cursorFile_, json.dump() + "\n", &error)) return true;
  engine::Log::Error("TERVALO ANALYTICS: the outbox cursor could not be saved: {}", error);
  return false;
}

}  // namespace Tervalo::Analytics::Sdk
