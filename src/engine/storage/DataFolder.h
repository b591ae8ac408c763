#pragma once
// engine::DataFolder: the one folder that holds everything the game writes (the preferences file, the
// save files, the analytics log). Chosen once at start-up, first match wins:
//   1. the command line's --data-dir DIR
//   2. $FAREBOLT_DATA_DIR
//   3. $XDG_DATA_HOME/farebolt (only an absolute $XDG_DATA_HOME counts, as the XDG rules say)
//   4. $HOME/.local/share/farebolt (the account's home from the password database when $HOME is unset)
// Empty values count as unset. Choosing the folder touches nothing on disk: it is created, with its
// parents, on first use (Ensure, FilePath). A folder that cannot be created is logged with its path; the
// writes into it then fail and are logged in turn, and the game goes on.
#include <filesystem>
#include <string_view>

namespace engine {

class DataFolder {
 public:
  static constexpr std::string_view kEnvironmentVariable = "FAREBOLT_DATA_DIR";
  static constexpr std::string_view kFolderName = "farebolt";

  // Resolves the folder from the command line's value (empty when not given) and the environment.
  // Throws std::runtime_error when nothing names a folder (no home either).
  static DataFolder Resolve(std::string_view commandLineDir = {});

  explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& Root() const { return root_; }
  // Creates the folder if it is missing; false (and an error logged) when that is impossible.
  bool Ensure() const;
  // The path of a file inside the folder; creates the folder first.
  std::filesystem::path FilePath(std::string_view fileName) const;

 private:
  std::filesystem::path root_;
  mutable bool ensured_ = false;
};

}  // namespace engine
