/*
 * Decides which folder holds the content and turns content paths into files inside it. Locate
 * tries the sources in order, and LocateForProcess stores the winner in a process-wide variable
 * that DefaultFolder, and so a default-made ContentRoot, looks at first. An instance keeps its own
 * copy of the folder: Resolve maps a path by text alone, without asking the disk, and ReadJson
 * then opens the file.
 */
#include "engine/assets/ContentRoot.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

ContentRoot::ContentRoot() : ContentRoot(DefaultFolder()) {}

ContentRoot::ContentRoot(const std::filesystem::path& folder) { SetFolder(folder); }

namespace {

namespace fs = std::filesystem;

// The executable's folder, from the kernel's link to the running image; the working folder if that
// cannot be read.
fs::path ExecutableFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path(error) : exe.parent_path();
}

fs::path InstalledFolder() {
  // Normalising by text folds the "..": for an executable in /opt/game/bin this gives
  // /opt/game/share/farebolt/content.
  return (ExecutableFolder() / ".." / ContentRoot::kInstalledFolder).lexically_normal();
}

std::string EnvironmentValue(std::string_view name) {
  // getenv needs a terminated string, which a string_view does not promise; hence the copy.
  const char* value = std::getenv(std::string(name).c_str());
  return value ? value : "";
}

}  // namespace

std::optional<fs::path> ContentRoot::Locate(std::string_view commandLineDir, std::string& error) {
  std::error_code ec;
  const auto existing = [&](const fs::path& folder, const std::string& origin) -> std::optional<fs::path> {
    // Made absolute now, so a later change of the working folder does not move it.
    if (fs::is_directory(folder, ec)) return fs::absolute(folder, ec).lexically_normal();
    error = "content folder '" + folder.string() + "' (" + origin + ") is not a folder";
    return std::nullopt;
  };
  // A folder given here that does not exist ends the search; falling through would quietly read
  // other content than was asked for.
  if (!commandLineDir.empty()) return existing(fs::path(commandLineDir), "--content-dir");
  if (const std::string env = EnvironmentValue(kEnvironmentVariable); !env.empty())
    return existing(fs::path(env), "$" + std::string(kEnvironmentVariable));
  const fs::path installed = InstalledFolder();
  if (fs::is_directory(installed, ec)) return installed;
  error = "no content folder: none given with --content-dir or $" + std::string(kEnvironmentVariable) +
          ", and '" + installed.string() + "' beside the executable does not exist";
  return std::nullopt;
}

namespace {

std::optional<fs::path>& ProcessFolder() {
  static std::optional<fs::path> folder;
  return folder;
}

}  // namespace

std::optional<fs::path> ContentRoot::LocateForProcess(std::string_view commandLineDir, std::string& error) {
  auto folder = Locate(commandLineDir, error);
  // A failed call leaves a folder located earlier in place.
  if (folder) ProcessFolder() = folder;
  return folder;
}

fs::path ContentRoot::DefaultFolder() {
  // The fallback below is not stored, so the search is repeated on each call until
  // LocateForProcess succeeds.
  if (const auto& located = ProcessFolder()) return *located;
  std::string error;
  if (auto folder = Locate({}, error)) return *folder;
  Log::Error("{}", error);
  return InstalledFolder();
}

void ContentRoot::SetFolder(const std::filesystem::path& folder) {
  folder_ = folder.lexically_normal();
  if (folder_.filename().empty()) folder_ = folder_.parent_path();  // "content/" → "content"
  // Empty for a root folder such as "/", which has no file name; Resolve then shows the relative
  // path alone.
  displayName_ = folder_.filename().generic_string();
}

std::optional<ContentPath> ContentRoot::Resolve(std::string_view path, std::string& error) const {
  const std::string text(path);
  if (text.empty()) {
    error = "empty content path";
    return std::nullopt;
  }
  std::filesystem::path p(text);
  // Joining with operator/ drops the folder when the right side is absolute. On Windows a drive or
  // a leading slash alone is not absolute, yet also escapes a plain join.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
    error = "content path '" + text + "' is absolute; content paths are relative to the content folder";
    return std::nullopt;
  }
  p = p.lexically_normal();
  // After normalising, a ".." that climbs out stands first: "scenes/../../x" becomes "../x" and is
  // refused, while "scenes/../x" becomes "x". "scenes/.." becomes ".", the folder itself, and is
  // refused too.
  if (p.empty() || *p.begin() == ".." || p == ".") {
    error = "content path '" + text + "' leaves the content folder";
    return std::nullopt;
  }
  // A dot inside the last name counts as an extension: "level.2" gets no ".json".
  if (!p.has_extension()) p += ".json";
  ContentPath out;
  out.relative = p.generic_string();
  out.absolute = folder_ / p;
  out.display = displayName_.empty() ? out.relative : displayName_ + "/" + out.relative;
  return out;
}

std::optional<nlohmann::json> ContentRoot::ReadJson(const ContentPath& path) const {
  std::ifstream in(path.absolute, std::ios::binary);
  if (!in) {
    Log::Error("{}: file not found", path.display);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // parse_error derives from json::exception, so its handler has to come first. An empty file ends
  // up there too, since empty text is not valid JSON.
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    // nlohmann's message names the line and column.
    Log::Error("{}: not valid JSON: {}", path.display, e.what());
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double, say: the parser throws that as out_of_range, not parse_error.
    Log::Error("{}: not readable JSON: {}", path.display, e.what());
    return std::nullopt;
  }
}

std::optional<nlohmann::json> ContentRoot::ReadJson(std::string_view path, ContentPath* resolved) const {
  std::string error;
  std::optional<ContentPath> p = Resolve(path, error);
  if (!p) {
    Log::Error("{}", error);
    return std::nullopt;
  }
  // Filled before the read, so the caller knows the path even when the file is missing or broken.
  if (resolved) *resolved = *p;
  return ReadJson(*p);
}

}  // namespace engine
