#pragma once
// TempFolder: a fresh, empty folder under the system's temporary folder, removed with everything in
// it when the object goes. Tests that write files (preferences, saves, recordings) use one each, so
// parallel test runs never share files.
#include <filesystem>
#include <string>
#include <string_view>

namespace test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The whole content of a file, empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
// Writes `contents` to `file` plainly (not atomically): test set-up only.
void WriteFile(const std::filesystem::path& file, std::string_view contents);

}  // namespace test
