#pragma once
// engine::ContentRoot: the folder that every content path is resolved in (scenes, templates,
// settings assets, the build list). Located once at start-up, first match wins:
//   1. the command line's --content-dir DIR
//   2. $FAREBOLT_CONTENT_DIR
//   3. "<folder of the executable>/../share/farebolt/content": the install layout (`cmake --install`
//      puts the executables in bin/ and the content there); the build tree has the same layout, its
//      share/farebolt/content a link to the checkout's content folder, so nothing is compiled in
// Empty values count as unset. A folder named by 1 or 2 that does not exist is an error (Locate);
// the default constructor, which cannot fail, takes 3 then, and a missing folder shows as "file not
// found" errors naming each path read. It can be set at any time (tests use their own folders).
// Every program locates its folder once with LocateForProcess (the game's Application does; each tool
// with its own --content-dir), which makes it the process's folder: DefaultFolder() and so every
// reader that has no world to ask (the publisher's settings resources, a default-made ContentRoot)
// read the same folder as the game's asset cache.
//
// A content path is relative and stays inside the folder: an absolute path, or one whose ".." would
// leave the folder, is refused with an error. A path without an extension means the ".json" file
// ("settings/GameSettings" is "settings/GameSettings.json").
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/ContentPath.h"

namespace engine {

class ContentRoot {
 public:
  ContentRoot();
  explicit ContentRoot(const std::filesystem::path& folder);

  static constexpr std::string_view kEnvironmentVariable = "FAREBOLT_CONTENT_DIR";
  // "share/farebolt/content", below the folder above the executable's.
  static constexpr std::string_view kInstalledFolder = "share/farebolt/content";

  // The folder as located above, from the command line's value (empty when not given); nullopt with
  // `error` naming what was looked for when no existing folder is found.
  static std::optional<std::filesystem::path> Locate(std::string_view commandLineDir, std::string& error);
  // Locate, and on success keep the folder as the process's (see above).
  static std::optional<std::filesystem::path> LocateForProcess(std::string_view commandLineDir,
                                                               std::string& error);
  // The process's folder once located; before that Locate without a command line, and the install
  // layout's folder when that fails (logged).
  static std::filesystem::path DefaultFolder();
  const std::filesystem::path& Folder() const { return folder_; }
  void SetFolder(const std::filesystem::path& folder);

  // The resolved path, or nullopt with `error` set to why it was refused.
  std::optional<ContentPath> Resolve(std::string_view path, std::string& error) const;
  // Reads and parses a JSON file. A missing file or broken JSON is logged with the path; nullopt then.
  std::optional<nlohmann::json> ReadJson(const ContentPath& path) const;
  // Resolve and read in one step; a refused path is logged too.
  std::optional<nlohmann::json> ReadJson(std::string_view path, ContentPath* resolved = nullptr) const;

 private:
  std::filesystem::path folder_;
  std::string displayName_;
};

}  // namespace engine
