#pragma once
// engine::ContentPath: a resolved content path: the normalised path inside the content folder (the
// key under which assets are cached), the file on disk, and the text used in log lines.
#include <filesystem>
#include <string>

namespace engine {

struct ContentPath {
  std::string relative;            // "scenes/1.json", '/'-separated, no "." or ".."
  std::filesystem::path absolute;  // the file on disk
  std::string display;             // "content/scenes/1.json": the content folder's name, then `relative`
};

}  // namespace engine
