#pragma once
// SaveSystemJson: an ISaveSystem kept in one file of the data folder, named `_fileName` (no extension).
//
// File: one line of JSON, an object whose members are all strings: key → the JSON text of the value.
// Members are written in the map's own order: keys loaded from the file in file order, then new keys in
// the order they were first set. Two reserved members are rewritten on every write: "_timestamp" (local
// time, "MM/dd/yyyy HH:mm:ss") and "_v" (the write counter: "0" on the first write, then +1; a counter
// that is not a count, or is at the largest 64-bit value, restarts from "0" with a warning).
//
// Digest (with `_useHash`): HMAC-MD5 over the save file's bytes, stored as "hash" (a byte array, so a
// quoted base64 text) in the companion save file "<name>_hash", written by its own SaveSystemJson (no
// hashing, no cool-down) right after each write. Loading compares the stored and the computed digest
// as upper-case hex. A file that fails is reported (the flag and the log line) and still loaded. An
// empty file passes without a digest; a file with content and no usable stored digest fails.
//
// Saving: with `_saveCooldown`, a Normal save inside the window (`_saveCooldownFrequency` seconds of
// real time after the last accepted write) and every Skip save return at once: no write, no callback,
// the change stays in memory for the next save that goes through. Force always writes.
// Every write replaces the file atomically (write aside, sync, rename). With hashing, the new save is
// written whole to "<name>.pending", then the digest of it, then the pending file is renamed into
// place; loading finishes a commit that a crash interrupted after the digest (the pending file
// matches it) and drops one interrupted before (the file in place still matches the old digest),
// so after a crash at any moment the save file and its digest are a verified pair. A write that
// fails (a full disk, a folder that cannot be written) is never fatal: it is logged with the path and
// the reason, the callback is told false, the values stay in memory, and the next save request of
// any mode (even Skip, even inside the cool-down) or RetryFailedSave() writes again. A failed digest
// write counts as a failed save (the new save is then not put in place).
//
// Damage: a file that is not JSON, or not an object, loads as an empty map; a member that is not a
// string is dropped. Both are logged with the path (and the key) and the file is moved aside to
// "<name>.bad" (earlier copies move on to ".bad.2" and so on, see engine/storage/AsideCopies.h), so
// the next write loses nothing for good and the next start does not find (and keep) it again. A
// folder where the file should be is reported as unreadable, by path.
//
// Needs: InitSaveData() or HashInit() before SetValue, RemoveKey(s), RemoveAllData or SaveData (else
// std::logic_error); before loading, HasKey answers false and GetValue the default. Main thread only.
// The HMAC key comes from SaveSystemSettings::Active() at construction (see SaveSystemSettings.h).
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "services/save/ISaveSystem.h"
#include "services/save/SaveClock.h"
#include "services/save/SaveSystemSettings.h"

namespace Tervalo::Lite::Utils {

class SaveSystemJson final : public ISaveSystem {
 public:
  static constexpr std::string_view timeStampSaveKey = "_timestamp";
  static constexpr std::string_view versionSaveKey = "_v";
  static constexpr std::string_view kHashFileSuffix = "_hash";
  static constexpr std::string_view kHashKey = "hash";
  // A new save waiting for its digest: "<name>.pending" (see the commit order above).
  static constexpr std::string_view kPendingSuffix = ".pending";

  // Writes `contents` to `file` so that a failure leaves the old file; false with `error` filled in.
  using FileWriter =
      std::function<bool(const std::filesystem::path& file, std::string_view contents, std::string* error)>;

  // The three forms of the framework: (name), (name, cool-down, frequency[, hashing]), (name, hashing).
  explicit SaveSystemJson(engine::DataFolder folder, std::string fileName = "SaveData");
  SaveSystemJson(engine::DataFolder folder, std::string fileName, bool saveCooldown,
                 float saveCooldownFrequency, bool useHash = true);
  SaveSystemJson(engine::DataFolder folder, std::string fileName, bool useHash);
  // Each instance owns its file; a copy would be a second writer with its own map.
  SaveSystemJson(const SaveSystemJson&) = delete;
  SaveSystemJson& operator=(const SaveSystemJson&) = delete;

  void InitSaveData(bool& saveDataValid) override;
  // Loads without the validity log line, the validity ignored.
  void HashInit();

  void RemoveKey(std::string_view key, SaveMode saveMode = SaveMode::Normal,
                 SavedToFileCallback savedToFileCallback = {}) override;
  void RemoveKeys(std::span<const std::string> keys, SaveMode saveMode = SaveMode::Normal,
                  SavedToFileCallback savedToFileCallback = {}) override;
  void RemoveAllData(SavedToFileCallback savedToFileCallback = {}) override;
  bool HasKey(std::string_view key) const override;
  void SaveData(SaveMode saveMode = SaveMode::Normal, SavedToFileCallback savedToFileCallback = {}) override;
  // True when the last write failed and the values in memory are not all on disk.
  bool HasFailedSave() const { return writeFailed_; }
  // Writes again after a failed write; true when nothing is left unsaved.
  bool RetryFailedSave();

  std::optional<std::string> GetValueJson(std::string_view key) const override;
  void SetValueJson(std::string_view key, std::string json, SaveMode saveMode,
                    SavedToFileCallback savedToFileCallback) override;

  // The file was just created empty by loading and has not been written since.
  bool IsEmptySave() const { return isEmptySave_; }
  bool IsLoaded() const { return _savedData.has_value(); }
  // Key → stored JSON text, in file order; empty before loading.
  std::vector<std::pair<std::string, std::string>> Entries() const;

  const std::string& FileName() const { return _fileName; }
  std::filesystem::path FilePath() const;
  std::filesystem::path DigestFilePath() const;

  // Seams for the game and for tests (also handed to the digest file's instance).
  void SetClock(SaveClock clock) { clock_ = std::move(clock); }
  void SetSettings(SaveSystemSettings settings) { settings_ = std::move(settings); }
  void SetFileWriter(FileWriter writer) { writer_ = std::move(writer); }

  // What a file holds and whether it passes its integrity check, read without creating or changing
  // anything (the farebolt-data tool). `problem` names the damage when the file is not a clean save.
  // How a file stands against its digest: Missing (no digest file), Damaged (a digest file without
  // a readable digest), Changed (the file's bytes no longer match it: edited, or unreadable).
  enum class DigestState { NotUsed, Matches, Missing, Damaged, Changed };
  struct Report {
    bool exists = false;
    bool valid = false;  // the digest is not used or matches
    DigestState digest = DigestState::NotUsed;
    std::string problem;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  static Report Inspect(const engine::DataFolder& folder, std::string_view fileName, bool useHash,
                        const SaveSystemSettings& settings = SaveSystemSettings::Active());

 private:
  using Map = nlohmann::ordered_map<std::string, std::string>;

  Map LoadData(bool& saveDataValid, bool log);
  bool IntegrityCheck() const;
  bool InsideCooldown() const;
  void StampVersion();
  bool Write();
  void WriteDigest(std::string_view fileBytes);
  void WriteWhole(const std::filesystem::path& file, std::string_view text);
  void CommitWithDigest(std::string_view text);
  std::filesystem::path PendingFilePath() const;
  void RecoverPendingWrite() const;
  void RequireLoaded(std::string_view operation) const;
  bool IsReserved(std::string_view key) const;
  void KeepAside(const std::filesystem::path& file) const;

  engine::DataFolder folder_;
  std::optional<Map> _savedData;
  std::string _fileName = "SaveData";
  bool _saveCooldown = false;
  float _saveCooldownFrequency = 1.0f;
  bool _useHash = true;
  std::vector<std::string> _reservedKeys{std::string(timeStampSaveKey), std::string(versionSaveKey)};
  double _lastSaveTime = 0.0;
  bool isEmptySave_ = false;
  bool writeFailed_ = false;

  SaveClock clock_ = SaveClock::System();
  SaveSystemSettings settings_ = SaveSystemSettings::Active();
  FileWriter writer_;
};

}  // namespace Tervalo::Lite::Utils
