#pragma once
// engine::Preferences: the preferences store: int and string values by key, kept in one JSON file
// (a flat object, key → number or string) and held in memory in between.
//   Reads never fail: an absent key, or a key holding the other kind of value, reads as the default.
//   Writes change memory only; Save() writes the file when something changed since the last save,
//   through AtomicFileWriter, so a crash leaves the previous file or the new one. The application
//   saves on quit and on every scene change (wire OnSceneChange to the scene manager's hook).
//   A damaged file (not JSON, not an object) is logged with its path, kept aside as "<file>.bad"
//   (earlier copies move on to ".bad.2" and so on, see AsideCopies.h) and replaced by an empty store. A
//   single value of an unusable kind (a fraction, a bool, a list) is logged with its path and key and
//   dropped; the file is kept aside as well, so nothing the player had is lost for good.
// The application owns one store for the whole run (it outlives every scene load); services reach it
// by injection. Main thread only.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class DataFolder;

class Preferences {
 public:
  static constexpr std::string_view kFileName = "preferences.json";

  // A store in memory only (tests, tools): Save() writes nothing.
  Preferences() = default;
  // The store of `file`, loaded now; a missing file is an empty store.
  explicit Preferences(std::filesystem::path file);
  // The store of the data folder's "preferences.json".
  static Preferences InFolder(const DataFolder& folder);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file if anything changed since the last save. False when the write failed (logged);
  // the changes stay pending and the next Save tries again.
  bool Save();
  void OnSceneChange() { Save(); }

  bool HasUnsavedChanges() const { return dirty_; }
  // Every value as the file would hold it (keys sorted): for digests and tools.
  std::string Contents() const { return Serialise(); }
  // Empty for a store in memory only.
  const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<int, std::string>;

  void Load();
  std::filesystem::path AsidePath() const;
  void KeepAside(bool move);
  std::string Serialise() const;

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace engine
