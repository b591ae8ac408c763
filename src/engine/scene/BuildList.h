#pragma once
// engine::BuildList: the scenes of the build in order, read from "build.json" in the content folder:
//   {"scenes": [{"name": "Boot", "file": "scenes/Boot.json"}, "scenes/1.json", ...]}
// An entry is {name, file} or just the file, named after the file's stem ("scenes/1.json" is "1").
// Index 0 is the boot scene. A broken entry is logged and kept in place without a file, so that the
// build indices of the others stay as authored.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentRoot;

struct BuildScene {
  std::string name;
  std::string file;  // content path; empty for a broken entry
};

class BuildList {
 public:
  BuildList() = default;
  explicit BuildList(std::vector<BuildScene> scenes) : scenes_(std::move(scenes)) {}

  static BuildList Load(const ContentRoot& root, std::string_view path = "build.json");

  int Count() const { return static_cast<int>(scenes_.size()); }
  const BuildScene* At(int index) const;
  // The build index of the first scene with that name; -1 when there is none.
  int IndexOf(std::string_view name) const;
  // Every scene name in build order (the level rules check them against their settings).
  std::vector<std::string> Names() const;
  const std::vector<BuildScene>& Scenes() const { return scenes_; }

 private:
  std::vector<BuildScene> scenes_;
};

}  // namespace engine
