/*
 * Picks the root folder by trying its sources in a fixed order and stopping at the first usable
 * one, then creates it on demand. Resolve only reads the environment and the password database;
 * Ensure does the disk work and remembers success in ensured_, and FilePath calls it before
 * joining a name.
 */
#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

std::filesystem::path HomeFolder() {
  if (auto home = Env("HOME"); !home.empty()) return std::filesystem::path(home);
  // Services and some containers start without $HOME; the password database still knows the account.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
    return std::filesystem::path(entry->pw_dir);
  return {};
}

}  // namespace

DataFolder DataFolder::Resolve(std::string_view commandLineDir) {
  if (!commandLineDir.empty()) return DataFolder(std::filesystem::path(commandLineDir));
  if (auto dir = Env(std::string(kEnvironmentVariable).c_str()); !dir.empty())
    return DataFolder(std::filesystem::path(dir));
  // A relative or empty value is skipped without an error, and the search goes on to the home
  // folder.
  if (std::filesystem::path xdg(Env("XDG_DATA_HOME")); xdg.is_absolute())
    return DataFolder(xdg / kFolderName);
  std::filesystem::path home = HomeFolder();
  if (home.empty())
    throw std::runtime_error(
        "no data folder: pass --data-dir DIR or set FAREBOLT_DATA_DIR (no home folder found)");
  return DataFolder(home / ".local" / "share" / kFolderName);
}

bool DataFolder::Ensure() const {
  // Only success is remembered, so after a failure the next call tries, and logs, again.
  if (ensured_) return true;
  std::error_code error;
  std::filesystem::create_directories(root_, error);
  if (error || !std::filesystem::is_directory(root_, error)) {
    Log::Error("DataFolder: cannot create {}: {}", root_.string(), error ? error.message() : "not a folder");
    return false;
  }
  ensured_ = true;
  return true;
}

std::filesystem::path DataFolder::FilePath(std::string_view fileName) const {
  // The result is ignored: the path is returned even when the folder could not be made.
  Ensure();
  return root_ / fileName;
}

}  // namespace engine
