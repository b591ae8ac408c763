/*
 * Holds int and string preferences in a map filled from one JSON file at construction and written
 * back by Save. Setters and deletes change only the map and raise dirty_, which lets Save skip a
 * write when nothing changed. Loading never raises that flag, even when it drops values, so the
 * file is not rewritten until a preference is changed.
 */
#include "engine/storage/Preferences.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AsideCopies.h"
#include "engine/storage/AtomicFileWriter.h"
#include "engine/storage/BoundedRead.h"
#include "engine/storage/DataFolder.h"

namespace engine {
namespace {

bool FitsInt(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  if (!value.is_number_integer()) return false;
  const auto n = value.get<std::int64_t>();
  return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

Preferences Preferences::InFolder(const DataFolder& folder) {
  return Preferences(folder.FilePath(kFileName));
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Null when the key holds a string, so a type mismatch yields the default instead of throwing.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), Value(value));
  dirty_ = true;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
  dirty_ = true;
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Preferences::DeleteAll() {
  // Keeps a flag already raised: after DeleteKey removed the last entry the map is empty, yet that
  // deletion still has to be saved.
  dirty_ = dirty_ || !values_.empty();
  values_.clear();
}

bool Preferences::Save() {
  // An empty path means there is no file to write, which counts as success.
  if (!dirty_ || file_.empty()) return true;
  std::string error;
  if (!WriteFileAtomically(file_, Serialise(), &error)) {
    Log::Error("Preferences: cannot save: {}", error);
    return false;
  }
  // Lowered only after a successful write, so a failed save is tried again by the next call.
  dirty_ = false;
  return true;
}

std::string Preferences::Serialise() const {
  // Starts as an object so that an empty map is written as {} and not null, which Load would treat
  // as damaged.
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : values_)
    std::visit([&, &key = key](const auto& v) { root[key] = v; }, value);
  return root.dump(2) + "\n";
}

void Preferences::Load() {
  std::error_code error;
  // A missing file is the normal first start: the map stays empty and nothing is logged.
  if (!std::filesystem::exists(file_, error)) return;
  std::string why;
  const std::optional<std::string> text = ReadFileBounded(file_, read_limit::kDataFile, why);
  if (!text) {
    Log::Error("Preferences: cannot read {} ({}); starting empty", file_.string(), why);
    return;
  }
  // Without exceptions, bad syntax gives a discarded value, which is not an object either, so one
  // test below catches both kinds of damage.
  const nlohmann::json root = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) {
    Log::Error("Preferences: damaged file {} ({}); kept as {}, starting empty", file_.string(),
               root.is_discarded() ? "not valid JSON" : "not a JSON object", AsidePath().string());
    KeepAside(/*move=*/true);
    return;
  }
  bool dropped = false;
  for (const auto& [key, value] : root.items()) {
    if (value.is_string()) {
      values_.emplace(key, Value(value.get<std::string>()));
    } else if (FitsInt(value)) {
      values_.emplace(key, Value(value.get<int>()));
    } else {
      Log::Error("Preferences: {}: key \"{}\" holds {}, not an int or a string; dropped", file_.string(), key,
                 value.dump());
      dropped = true;
    }
  }
  if (dropped) {
    Log::Error("Preferences: {} kept as {}", file_.string(), AsidePath().string());
    // Copied, not moved: the file still holds the good entries, and they would be lost from disk
    // if the game ended before another save.
    KeepAside(/*move=*/false);
  }
}

std::filesystem::path Preferences::AsidePath() const { return engine::AsidePath(file_, 1); }

// Keeps the file out of the next save's way, so that what it held can still be recovered by hand.
void Preferences::KeepAside(bool move) {
  std::error_code error;
  engine::KeepAside(file_, move ? AsideMode::Move : AsideMode::Copy, error);
  if (error) Log::Error("Preferences: cannot keep {} aside: {}", file_.string(), error.message());
}

}  // namespace engine
