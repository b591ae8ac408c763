#pragma once
// SettingsResources: finds the settings assets the publisher's framework loads by resource path
// ("Tervalo/BuildNumber", "Tervalo/SaveSystemSettings").
//   Load(path)   the asset's fields as a JSON object, or nullopt when there is no such asset
// By default an asset is the file "<content root>/<path>.json" holding one JSON object (its fields by
// name; a "type" member is allowed and ignored). A file that is not a JSON object is logged with its
// path and counts as missing. The content root is the process's content folder
// (engine::ContentRoot::DefaultFolder: --content-dir, $FAREBOLT_CONTENT_DIR, then beside the
// executable), read at each Load, so it follows the folder the program located. SetLoader()
// swaps the whole lookup (the scene room's asset loader can take over; tests use a folder of their
// own). Resource paths are code constants, yet an absolute one or one with ".." is refused all the
// same (logged, nullopt), so the lookup never leaves the content root. Main thread only.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace Tervalo::Lite::Utils {

class SettingsResources {
 public:
  using Loader = std::function<std::optional<nlohmann::json>(std::string_view resourcePath)>;

  static std::optional<nlohmann::json> Load(std::string_view resourcePath);
  // Replaces the lookup; an empty loader restores the default (the content root's files).
  static void SetLoader(Loader loader);
  // The default lookup over the files under `contentRoot`.
  static Loader FromFolder(std::filesystem::path contentRoot);
  static std::filesystem::path DefaultContentRoot();
};

}  // namespace Tervalo::Lite::Utils
