#pragma once
// SceneFiles: a content folder of its own with one scene in the build list ("scenes/Room.json"),
// loaded into a test world whose log is captured. Content tests write the scene and the files it
// names, load it and read the components back.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace platformtest {

class SceneFiles {
 public:
  SceneFiles() { t.World().Module<engine::Assets>().Root().SetFolder(folder.Path()); }

  void Write(std::string_view relative, std::string_view text) const {
    const std::filesystem::path file = folder / relative;
    std::filesystem::create_directories(file.parent_path());
    test::WriteFile(file, text);
  }
  std::filesystem::path File(std::string_view relative) const {
    const std::filesystem::path file = folder / relative;
    std::filesystem::create_directories(file.parent_path());
    return file;
  }
  // Writes the scene {"objects": [...]} and loads it as the only scene of the build.
  bool LoadScene(std::string_view objects) {
    Write("build.json", R"({"scenes": ["scenes/Room.json"]})");
    Write("scenes/Room.json", std::string(R"({"objects": )") + std::string(objects) + "}");
    return t.World().Module<engine::SceneManager>().LoadScene(0);
  }

  template <class T>
  T& Find() {
    T* found = t.World().FindObjectOfType<T>(true);
    if (!found) throw std::runtime_error("the scene holds no such component");
    return *found;
  }
  int Errors() { return t.Log().Count(engine::LogLevel::Error); }
  // Every error line, for failure messages.
  std::string ErrorText() {
    std::string out;
    for (const auto& line : t.Log().Lines())
      if (line.level == engine::LogLevel::Error) out += line.text + "\n";
    return out;
  }
  bool Logged(const std::string& fragment) { return t.Log().Contains(engine::LogLevel::Error, fragment); }

  test::TempFolder folder;
  test::TestWorld t;
};

}  // namespace platformtest
