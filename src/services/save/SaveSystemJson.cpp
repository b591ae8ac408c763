/*
 * Keeps a map from key to JSON text in memory and writes it whole, as one JSON object of string
 * members. A load (InitSaveData or HashInit) has to come first, or changes and saves raise
 * std::logic_error. The changing methods edit the map and pass on to SaveData, which weighs the
 * mode against the cool-down window; Write then stamps the time and the write count and puts the
 * text on disk. With hashing on, a companion file holds the HMAC-MD5 of the save's bytes, and
 * loading compares the two. A failed write sets writeFailed_, which lets the next request through
 * whatever its mode.
 */
#include "services/save/SaveSystemJson.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AsideCopies.h"
#include "engine/storage/AtomicFileWriter.h"
#include "engine/storage/BoundedRead.h"
#include "engine/storage/DataFolderSync.h"
#include "services/save/SaveDigest.h"

namespace Tervalo::Lite::Utils {
namespace {

constexpr std::string_view kEmptyKey = "Key must have a value";

using Map = nlohmann::ordered_map<std::string, std::string>;

// The map and the damage can both be filled: {"a":"1","b":2} gives a map holding "a" and a damage
// text about "b".
struct Parsed {
  Map map;
  std::string damage;  // empty for a clean file
};

// The file's text as a map. Whitespace alone and the literal null are an empty save, not damage.
Parsed ParseSaveText(std::string_view text) {
  Parsed out;
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return out;
  // The ordered JSON type keeps members in file order, so loading and saving again does not
  // shuffle the file.
  nlohmann::ordered_json root = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    out.damage = "not valid JSON";
  } else if (!root.is_null() && !root.is_object()) {
    out.damage = "expected a JSON object of string members";
  } else if (root.is_object()) {
    for (auto& [key, value] : root.items()) {
      if (value.is_string())
        out.map[key] = value.get<std::string>();
      else
        out.damage += (out.damage.empty() ? "" : "; ") + ("member \"" + key + "\" is not a string; dropped");
    }
  }
  return out;
}

// On failure the error text gains the file's path, so callers can log or throw it as it is.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& error) {
  std::optional<std::string> text = engine::ReadFileBounded(file, engine::read_limit::kDataFile, error);
  if (!text) error = "cannot read " + file.string() + ": " + error;
  return text;
}

// The values are JSON texts already and go in as strings, so they are quoted a second time: the
// number 5 is written as "5" and the string hi as "\"hi\"".
std::string Serialise(const Map& map) {
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
  for (const auto& [key, value] : map) root[key] = value;
  return root.dump();
}

// The digest a hashed save file's bytes must match, from its companion file; nullopt when it has none.
std::optional<SaveDigest::Bytes> StoredDigest(const std::filesystem::path& digestFile) {
  std::string error;
  const auto text = ReadWholeFile(digestFile, error);
  if (!text) return std::nullopt;
  // The digest file has the same format as a save file, so its value is unwrapped in two steps:
  // first the map member, then that member's own JSON text, which must be a base64 string.
  const Parsed parsed = ParseSaveText(*text);
  const auto hash = parsed.map.find(std::string(SaveSystemJson::kHashKey));
  if (hash == parsed.map.end()) return std::nullopt;
  const nlohmann::json json = nlohmann::json::parse(hash->second, nullptr, /*allow_exceptions=*/false);
  if (!json.is_string()) return std::nullopt;
  return SaveDigest::Base64Decode(json.get_ref<const std::string&>());
}

using DigestState = SaveSystemJson::DigestState;

// The order of the tests decides the state. An empty save matches whatever the digest file holds,
// an unreadable save counts as Changed, and only then is the digest file looked at: Missing when
// it does not exist, Damaged when no digest can be read from it.
DigestState CheckDigest(const std::filesystem::path& saveFile, const std::filesystem::path& digestFile,
                        std::string_view hmacKey) {
  std::error_code error;
  const auto size = std::filesystem::file_size(saveFile, error);
  // LoadData creates an empty file for a new save without writing a digest; without this exit a
  // second start before the first save would report Missing.
  if (!error && size == 0) return DigestState::Matches;  // an empty save needs no digest
  std::string readError;
  const auto bytes = ReadWholeFile(saveFile, readError);
  if (!bytes) return DigestState::Changed;
  if (bytes->empty()) return DigestState::Matches;
  if (!std::filesystem::exists(digestFile, error)) return DigestState::Missing;
  const auto stored = StoredDigest(digestFile);
  if (!stored) return DigestState::Damaged;
  // The digest covers the raw bytes, so even a change of whitespace that leaves the JSON equal
  // gives Changed.
  return SaveDigest::ToUpperHex(*stored) == SaveDigest::ToUpperHex(SaveDigest::HmacMd5(hmacKey, *bytes))
             ? DigestState::Matches
             : DigestState::Changed;
}

bool DigestMatches(const std::filesystem::path& saveFile, const std::filesystem::path& digestFile,
                   std::string_view hmacKey) {
  return CheckDigest(saveFile, digestFile, hmacKey) == DigestState::Matches;
}

// Runs in each constructor, before any file is touched. The explicit length 3 makes the NUL
// character part of the searched set; a plain literal would end before it. Dots inside a name are
// fine: "save..json" passes.
void CheckFileName(const std::string& fileName) {
  if (fileName.empty() || fileName == "." || fileName == ".." ||
      fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
    throw std::invalid_argument(
        "SaveSystemJson: file name \"" + fileName +
        "\" must be a plain name inside the data folder (no path separators, not \"..\")");
}

// Callbacks are optional, and calling an empty std::function would throw std::bad_function_call.
void Notify(const SavedToFileCallback& callback, bool saved) {
  if (callback) callback(saved);
}

}  // namespace

SaveSystemJson::SaveSystemJson(engine::DataFolder folder, std::string fileName)
    : folder_(std::move(folder)), _fileName(std::move(fileName)) {
  CheckFileName(_fileName);
}

SaveSystemJson::SaveSystemJson(engine::DataFolder folder, std::string fileName, bool saveCooldown,
                               float saveCooldownFrequency, bool useHash)
    : folder_(std::move(folder)),
      _fileName(std::move(fileName)),
      _saveCooldown(saveCooldown),
      _saveCooldownFrequency(saveCooldownFrequency),
      _useHash(useHash) {
  CheckFileName(_fileName);
}

SaveSystemJson::SaveSystemJson(engine::DataFolder folder, std::string fileName, bool useHash)
    : folder_(std::move(folder)), _fileName(std::move(fileName)), _useHash(useHash) {
  CheckFileName(_fileName);
}

// Only composes the path. Code that may have to create the file goes through folder_.FilePath,
// which makes the folder as well.
std::filesystem::path SaveSystemJson::FilePath() const { return folder_.Root() / _fileName; }

std::filesystem::path SaveSystemJson::DigestFilePath() const {
  return folder_.Root() / (_fileName + std::string(kHashFileSuffix));
}

// ---------------------------------------------------------------- loading

void SaveSystemJson::InitSaveData(bool& saveDataValid) { _savedData = LoadData(saveDataValid, /*log=*/true); }

// Loads without announcing the validity result and drops it; read errors and damage are still
// logged. WriteDigest uses it to load the digest file.
void SaveSystemJson::HashInit() {
  bool ignored = false;
  _savedData = LoadData(ignored, /*log=*/false);
}

SaveSystemJson::Map SaveSystemJson::LoadData(bool& saveDataValid, bool log) {
  // Set first, so that an exception further down leaves the caller with false.
  saveDataValid = false;
  constexpr std::string_view kValidWithoutCheck =
      "TERVALO LITE: Save data valid: true - no hashing in use or save file is null";
  // Has to come before the existence test and the integrity check. After a crash between writing
  // the digest and the rename, the old save stands beside the new digest, and checking that pair
  // would report a change.
  if (_useHash) RecoverPendingWrite();
  const std::filesystem::path file = folder_.FilePath(_fileName);
  std::error_code error;
  bool valid = true;
  // A missing file is created empty and counts as valid. If that fails, the error is logged and
  // loading goes on to the read below.
  if (!std::filesystem::exists(file, error)) {
    std::string writeError;
    if (!engine::WriteFileAtomically(file, "", &writeError))
      engine::Log::Error("TERVALO LITE: {}", writeError);
    // Stays set until the first Write, so loading again before then skips the digest check.
    isEmptySave_ = true;
    if (log) engine::Log::Info(kValidWithoutCheck);
  } else if (isEmptySave_ || !_useHash) {
    if (log) engine::Log::Info(kValidWithoutCheck);
  } else {
    valid = IntegrityCheck();
    if (log) engine::Log::Info("TERVALO LITE: Save data valid: {}", valid ? "True" : "False");
  }
  saveDataValid = valid;

  std::string readError;
  const auto text = ReadWholeFile(file, readError);
  // An unreadable file gives an empty map that still counts as loaded, so later calls pass
  // RequireLoaded.
  if (!text) {
    engine::Log::Error("TERVALO LITE: {}", readError);
    return {};
  }
  Parsed parsed = ParseSaveText(*text);
  // The members that could be read are still returned. Once the file has been moved aside they are
  // in memory only, until the next save writes them.
  if (!parsed.damage.empty()) {
    engine::Log::Error("TERVALO LITE: {}: {}", file.string(), parsed.damage);
    KeepAside(file);
  }
  return std::move(parsed.map);
}

bool SaveSystemJson::IntegrityCheck() const {
  return DigestMatches(FilePath(), DigestFilePath(), settings_.hmacKey);
}

void SaveSystemJson::KeepAside(const std::filesystem::path& file) const {
  std::error_code error;
  // Moved, not copied: the next load then finds no damaged file to keep aside again.
  const std::filesystem::path aside = engine::KeepAside(file, engine::AsideMode::Move, error);
  if (error)
    engine::Log::Error("TERVALO LITE: cannot keep {} aside: {}", file.string(), error.message());
  else
    engine::Log::Error("TERVALO LITE: {} kept as {}", file.string(), aside.string());
}

// ---------------------------------------------------------------- reading and changing

void SaveSystemJson::RequireLoaded(std::string_view operation) const {
  // Guards changes and saves. Reads do without it: GetValueJson and HasKey treat a store that is
  // not loaded as one without the key.
  if (!_savedData)
    throw std::logic_error("SaveSystemJson(\"" + _fileName + "\")::" + std::string(operation) +
                           " before the data was loaded: call InitSaveData() (or HashInit()) first");
}

bool SaveSystemJson::IsReserved(std::string_view key) const {
  for (const auto& reserved : _reservedKeys)
    if (reserved == key) return true;
  return false;
}

std::optional<std::string> SaveSystemJson::GetValueJson(std::string_view key) const {
  if (key.empty()) throw std::invalid_argument(std::string(kEmptyKey));
  if (!_savedData) return std::nullopt;
  const auto it = _savedData->find(std::string(key));
  if (it == _savedData->end()) return std::nullopt;
  // Returns a copy, so a later SetValueJson or RemoveKey does not affect text a caller already
  // holds.
  return it->second;
}

bool SaveSystemJson::HasKey(std::string_view key) const {
  if (key.empty()) throw std::invalid_argument(std::string(kEmptyKey));
  return _savedData && _savedData->find(std::string(key)) != _savedData->end();
}

void SaveSystemJson::SetValueJson(std::string_view key, std::string json, SaveMode saveMode,
                                  SavedToFileCallback savedToFileCallback) {
  // The callback hears false before the exception leaves, so a caller waiting on it gets an answer
  // either way. The same order is kept for reserved keys.
  if (key.empty()) {
    Notify(savedToFileCallback, false);
    throw std::invalid_argument(std::string(kEmptyKey));
  }
  if (IsReserved(key)) {
    Notify(savedToFileCallback, false);
    throw std::invalid_argument(std::string(key) + " is reserved for SaveSystem and cannot be set by user");
  }
  RequireLoaded("SetValue");
  (*_savedData)[std::string(key)] = std::move(json);
  // The map has changed by now, so a save held back by Skip or the cool-down still leaves the new
  // value readable at once.
  SaveData(saveMode, std::move(savedToFileCallback));
}

void SaveSystemJson::RemoveKey(std::string_view key, SaveMode saveMode,
                               SavedToFileCallback savedToFileCallback) {
  if (IsReserved(key)) {
    Notify(savedToFileCallback, false);
    throw std::invalid_argument(std::string(key) +
                                " is reserved for SaveSystem and cannot be removed by user");
  }
  if (key.empty()) {
    Notify(savedToFileCallback, false);
    throw std::invalid_argument(std::string(kEmptyKey));
  }
  RequireLoaded("RemoveKey");
  // An absent key changes nothing, so no write follows, not even with SaveMode::Force.
  if (_savedData->erase(std::string(key)) == 0) {
    Notify(savedToFileCallback, false);
    return;
  }
  SaveData(saveMode, std::move(savedToFileCallback));
}

void SaveSystemJson::RemoveKeys(std::span<const std::string> keys, SaveMode saveMode,
                                SavedToFileCallback savedToFileCallback) {
  // An empty list returns before the loaded check, so it is accepted even before InitSaveData.
  if (keys.empty()) return;
  RequireLoaded("RemoveKeys");
  bool removed = false;
  for (const std::string& key : keys) {
    if (key.empty()) throw std::invalid_argument(std::string(kEmptyKey));
    if (IsReserved(key)) {
      Notify(savedToFileCallback, false);
      throw std::invalid_argument(key + " is reserved for SaveSystem and cannot be removed by user");
    }
    // The erase stands on the left of the || on purpose. The other way round, the first key found
    // would make removed true and short-circuit the erases of the keys after it.
    removed = _savedData->erase(key) > 0 || removed;
  }
  // One save covers the whole list, so removing ten keys raises the write count by one.
  if (removed) SaveData(saveMode, std::move(savedToFileCallback));
}

void SaveSystemJson::RemoveAllData(SavedToFileCallback savedToFileCallback) {
  RequireLoaded("RemoveAllData");
  // The timestamp and the write count go too. Write puts both back, so the saved file is not empty
  // and its count starts again at 0.
  _savedData->clear();
  SaveData(SaveMode::Force, std::move(savedToFileCallback));
}

// Copies in map order, with the JSON texts as stored and the save system's own keys, such as the
// write count, included.
std::vector<std::pair<std::string, std::string>> SaveSystemJson::Entries() const {
  if (!_savedData) return {};
  return {_savedData->begin(), _savedData->end()};
}

// ---------------------------------------------------------------- saving

bool SaveSystemJson::InsideCooldown() const {
  // The window opens with a successful save and is open at its end: with a last save at 10 s and a
  // frequency of 5 s, a request at 12 s is inside and one at 15 s is outside. Until a save has set
  // the time there is no window.
  return _lastSaveTime > 0 && _saveCooldown &&
         _lastSaveTime + _saveCooldownFrequency > clock_.realtimeSinceStartup();
}

// Inside the window only Force writes; outside it everything but Skip does. A request that is held
// back returns without calling the callback. With writeFailed_ set neither rule applies, and even
// Skip writes.
void SaveSystemJson::SaveData(SaveMode saveMode, SavedToFileCallback savedToFileCallback) {
  RequireLoaded("SaveData");
  // After a failed write the next request of any kind tries again: the player's change is waiting.
  if (!writeFailed_ && (InsideCooldown() ? saveMode != SaveMode::Force : saveMode == SaveMode::Skip)) return;
  Notify(savedToFileCallback, Write());
}

// Returns true when there is nothing to retry. A retry ignores the cool-down window and reports
// through its return value alone.
bool SaveSystemJson::RetryFailedSave() {
  if (!writeFailed_) return true;
  RequireLoaded("RetryFailedSave");
  return Write();
}

bool SaveSystemJson::Write() {
  Map& map = *_savedData;
  // Both stamps go into the map before it is serialised, so they are part of the bytes the digest
  // covers. They are set at each attempt: if the write with count 5 fails, the retry writes 6.
  map[std::string(timeStampSaveKey)] = SaveClock::FormatTimestamp(clock_.localNow());
  StampVersion();
  isEmptySave_ = false;

  // Serialised once, so the digest is computed over exactly the bytes that go into the file.
  const std::string text = Serialise(map);
  try {
    if (_useHash) {
      CommitWithDigest(text);
    } else {
      WriteWhole(folder_.FilePath(_fileName), text);
    }
  } catch (const std::runtime_error& e) {
    // A full disk or a folder we may not write: never fatal. The values stay in memory and the next
    // save (or RetryFailedSave) writes them.
    engine::Log::Error("{}; the change is kept and the save will be retried", e.what());
    // Read by SaveData and RetryFailedSave; cleared only by a write that succeeds.
    writeFailed_ = true;
    return false;
  }
  writeFailed_ = false;
  // The last rename of a save with a digest is not the atomic writer's: the copy asked for here
  // covers it.
  engine::SyncDataFolder();
  // Set only after success, so a failed write does not start a window that would hold back the
  // next try.
  if (_saveCooldown) _lastSaveTime = clock_.realtimeSinceStartup();
  return true;
}

// Turns a failed write into std::runtime_error, the type Write catches. A writer given through
// SetFileWriter takes the place of the atomic one.
void SaveSystemJson::WriteWhole(const std::filesystem::path& file, std::string_view text) {
  std::string error;
  const bool written =
      writer_ ? writer_(file, text, &error) : engine::WriteFileAtomically(file, text, &error);
  if (!written) throw std::runtime_error("TERVALO LITE: cannot save " + file.string() + ": " + error);
}

// The save file and its digest are two files, and no rename replaces two at once. The new save is
// written whole beside the old one first, then the digest of it, then it is renamed into place; a
// crash between any two steps leaves either the old pair or a pending file that matches the new
// digest, which the next load finishes committing (RecoverPendingWrite).
void SaveSystemJson::CommitWithDigest(std::string_view text) {
  const std::filesystem::path pending = PendingFilePath();
  WriteWhole(pending, text);
  // If this throws, the pending file stays beside the old pair; the next save overwrites it, or
  // the next load drops it because the digest does not match.
  WriteDigest(text);
  std::error_code error;
  std::filesystem::rename(pending, FilePath(), error);
  if (error)
    throw std::runtime_error("TERVALO LITE: cannot save " + FilePath().string() + ": " + error.message());
}

std::filesystem::path SaveSystemJson::PendingFilePath() const {
  return folder_.FilePath(_fileName + std::string(kPendingSuffix));  // makes the folder if need be
}

// The digest tells how far an interrupted save got: if it matches the pending file, only the
// rename was left to do; otherwise the old save is still the current one.
void SaveSystemJson::RecoverPendingWrite() const {
  const std::filesystem::path pending = PendingFilePath();
  std::error_code error;
  if (!std::filesystem::exists(pending, error)) return;
  if (DigestMatches(pending, DigestFilePath(), settings_.hmacKey)) {
    // If the rename fails, the pending file is left where it is and the next load tries again.
    std::filesystem::rename(pending, FilePath(), error);
    if (error)
      engine::Log::Error("TERVALO LITE: cannot finish the interrupted save of {}: {}", FilePath().string(),
                         error.message());
    else
      engine::Log::Warning("TERVALO LITE: finished the interrupted save of {}", FilePath().string());
  } else {
    // The digest was never written for it: the file in place and its digest are still a pair.
    std::filesystem::remove(pending, error);
    engine::Log::Warning("TERVALO LITE: dropped the unfinished save of {}", FilePath().string());
  }
}

void SaveSystemJson::StampVersion() {
  const std::string key(versionSaveKey);
  auto it = _savedData->find(key);
  // The first write gets 0, so the count is one less than the number of write attempts since it
  // started.
  if (it == _savedData->end()) {
    (*_savedData)[key] = "0";
    return;
  }
  const std::string& text = it->second;
  std::int64_t version = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
  // The whole text has to be a number that is not negative: "7" counts, while "7a" (parsing stops
  // at the a), "-3" and an empty text do not.
  const bool counts = error == std::errc() && end == text.data() + text.size() && version >= 0;
  if (!counts || version == std::numeric_limits<std::int64_t>::max()) {
    // A hand-edited counter, or one at its largest value (one more would overflow): start again
    // rather than refuse to save what the player just did.
    engine::Log::Warning("TERVALO LITE: {}: \"_v\" holds \"{}\", {}; counting again from 0",
                         FilePath().string(), text, counts ? "the largest write count" : "not a write count");
    // text refers to this same string, so the warning above has to be logged before it is
    // overwritten.
    it->second = "0";
    return;
  }
  it->second = std::to_string(version + 1);
}

void SaveSystemJson::WriteDigest(std::string_view fileBytes) {
  // The digest file is handled by a second SaveSystemJson. It is built without hashing, since
  // otherwise saving the digest would need a digest of its own, and so on without end.
  SaveSystemJson digest(folder_, _fileName + std::string(kHashFileSuffix), /*useHash=*/false);
  digest.SetClock(clock_);
  digest.SetFileWriter(writer_);
  // Meets the loaded check in SetValue and picks up the existing file, so the digest file's own
  // write count carries on. A damaged digest file is moved aside here and a new one is written.
  digest.HashInit();
  // Starts as false because a save that is held back calls nothing; that case then counts as a
  // failure too. The callback runs before SetValue returns, so capturing the local by reference is
  // fine.
  bool written = false;
  digest.SetValue(kHashKey, SaveDigest::HmacMd5(settings_.hmacKey, fileBytes), SaveMode::Normal,
                  [&written](bool ok) { written = ok; });
  // The digest reported its own failure; the save is not committed without it.
  if (!written) throw std::runtime_error("TERVALO LITE: cannot save the digest of " + FilePath().string());
}

// ---------------------------------------------------------------- inspection

SaveSystemJson::Report SaveSystemJson::Inspect(const engine::DataFolder& folder, std::string_view fileName,
                                               bool useHash, const SaveSystemSettings& settings) {
  Report report;
  // Built from Root() rather than folder.FilePath, so inspecting does not create the folder.
  // Unlike a load, it also renames nothing and moves no damaged file aside.
  std::filesystem::path file = folder.Root() / fileName;
  const std::filesystem::path digestFile =
      folder.Root() / (std::string(fileName) + std::string(kHashFileSuffix));
  std::error_code error;
  // An interrupted commit whose digest was written is what the next load will find in place.
  const std::filesystem::path pending = folder.Root() / (std::string(fileName) + std::string(kPendingSuffix));
  // A pending file that does not match the digest is ignored, just as the next load would drop it,
  // and the save in place is reported.
  if (useHash && std::filesystem::exists(pending, error) &&
      DigestMatches(pending, digestFile, settings.hmacKey))
    file = pending;
  report.exists = std::filesystem::exists(file, error);
  if (!report.exists) {
    report.problem = "no such save file";
    return report;
  }
  std::string readError;
  const auto text = ReadWholeFile(file, readError);
  if (!text) {
    report.problem = readError;
    return report;
  }
  Parsed parsed = ParseSaveText(*text);
  // Damage does not end the report: the readable entries are still listed. The digest is checked
  // separately on the raw bytes, so a file can be valid and still have a problem text, for example
  // when it was saved with a member that is not a string.
  report.problem = std::move(parsed.damage);
  report.entries.assign(parsed.map.begin(), parsed.map.end());
  report.digest = useHash ? CheckDigest(file, digestFile, settings.hmacKey) : DigestState::NotUsed;
  // Missing, Damaged and Changed all count as not valid; without hashing there is nothing to check
  // and the save is valid.
  report.valid = report.digest == DigestState::NotUsed || report.digest == DigestState::Matches;
  return report;
}

}  // namespace Tervalo::Lite::Utils
