#pragma once
// engine::ContentRoot: the folder that every content path is resolved in (scenes, templates,
// settings assets, the build list). It defaults to "<source dir>/content" and can be set.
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
  explicit ContentRoot(std::filesystem::path folder);

  static std::filesystem::path DefaultFolder();
  const std::filesystem::path& Folder() const { return folder_; }
  void SetFolder(std::filesystem::path folder);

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
