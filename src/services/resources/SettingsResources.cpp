/*
 * Turns a resource path into a JSON object by one of two routes: the loader set through SetLoader,
 * or, when none is set, a file under the default content root. FromFolder wraps the same file
 * reading, ReadAsset, around a fixed root, so both file routes check paths and report errors
 * alike. The current loader is the one piece of shared state.
 */
#include "services/resources/SettingsResources.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/assets/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/storage/BoundedRead.h"

namespace Tervalo::Lite::Utils {
namespace {

// Built on first use, so SetLoader also works from another file's static initialisation.
SettingsResources::Loader& CurrentLoader() {
  static SettingsResources::Loader loader;
  return loader;
}

// Looks at whole path components: "a..b/c" passes, while "a/../b" is refused although it would end
// up inside the root.
bool StaysInside(const std::filesystem::path& relative) {
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
  for (const auto& part : relative)
    if (part == "..") return false;
  return true;
}

std::optional<nlohmann::json> ReadAsset(const std::filesystem::path& root, std::string_view resourcePath) {
  const std::filesystem::path relative(resourcePath);
  if (!StaysInside(relative)) {
    engine::Log::Error("TERVALO LITE: resource path \"{}\" must be relative and stay inside {}", resourcePath,
                       root.string());
    return std::nullopt;
  }
  std::filesystem::path file = root / relative;
  // Appended rather than set with replace_extension, which would turn "v1.2" into "v1.json"
  // instead of "v1.2.json".
  file += ".json";
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::string why;
  const std::optional<std::string> text =
      engine::ReadFileBounded(file, engine::read_limit::kContentJson, why);
  if (!text) {
    engine::Log::Error("TERVALO LITE: {}: {}; the asset is ignored", file.string(), why);
    return std::nullopt;
  }
  nlohmann::json asset = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  // A failed parse gives a discarded value, which is not an object either, so this one test covers
  // both cases.
  if (!asset.is_object()) {
    engine::Log::Error("TERVALO LITE: {}: {}; the asset is ignored", file.string(),
                       asset.is_discarded() ? "not valid JSON" : "expected a JSON object");
    return std::nullopt;
  }
  return asset;
}

}  // namespace

std::optional<nlohmann::json> SettingsResources::Load(std::string_view resourcePath) {
  if (const Loader& loader = CurrentLoader()) return loader(resourcePath);
  return ReadAsset(DefaultContentRoot(), resourcePath);
}

void SettingsResources::SetLoader(Loader loader) { CurrentLoader() = std::move(loader); }

SettingsResources::Loader SettingsResources::FromFolder(std::filesystem::path contentRoot) {
  return [root = std::move(contentRoot)](std::string_view resourcePath) {
    return ReadAsset(root, resourcePath);
  };
}

std::filesystem::path SettingsResources::DefaultContentRoot() { return engine::ContentRoot::DefaultFolder(); }

}  // namespace Tervalo::Lite::Utils
