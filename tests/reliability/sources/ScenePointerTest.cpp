// Nothing above the runtime keeps a raw pointer to a scene object (a game object or a component)
// from one frame to the next: such a pointer dangles as soon as its target is destroyed, and a
// destroyed-then-reused slot reads as another object. Members of that kind are what this check finds:
// in every header above src/engine, a declaration `T* name;` (or `= nullptr`) whose T is
// a component type of the content registry, GameObject or Transform. Keep an engine::Ref<T> instead
// (it reads as empty once the target is gone). A pointer the injection container fills in (the
// target outlives the holder: a project-wide service) is marked on its line with "// injected".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/signals/TypeName.h"
#include "game/GameTypes.h"

namespace {

namespace fs = std::filesystem;

// The unqualified C++ names of every component type the game registers.
std::set<std::string> ComponentNames() {
  engine::World world;
  auto& types = world.Module<engine::Assets>().Types();
  Farebolt::RegisterGameTypes(types);
  std::set<std::string> names{"GameObject", "Transform"};
  for (const engine::reflect::TypeInfo* info : types.Types()) {
    if (info->Kind() != engine::reflect::TypeKind::Component) continue;
    std::string name = engine::signals::detail::Demangle(info->CppType().name());
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    names.insert(name);
  }
  return names;
}

struct Finding {
  std::string where;
  std::string line;
};

std::vector<Finding> RawScenePointers(const std::set<std::string>& components) {
  // A member (or namespace-scope variable) declaration of one pointer, optionally initialised to null.
  static const std::regex declaration(
      R"(^\s*(?:static\s+|inline\s+|const\s+)*([A-Za-z_][\w:]*)\s*\*\s*(?:const\s+)?[A-Za-z_]\w*\s*(?:=\s*nullptr\s*|\{\s*\}\s*)?;)");
  std::vector<Finding> found;
  const fs::path src = fs::path(FAREBOLT_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& file = entry.path();
    if (!entry.is_regular_file() || file.extension() != ".h") continue;
    if (fs::relative(file, src).begin()->string() == "engine") continue;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      std::smatch match;
      if (!std::regex_search(line, match, declaration) || line.find("// injected") != std::string::npos)
        continue;
      std::string type = match[1];
      if (const auto colons = type.rfind("::"); colons != std::string::npos) type = type.substr(colons + 2);
      if (components.contains(type))
        found.push_back(
            {fs::relative(file, src.parent_path()).string() + ":" + std::to_string(number), line});
    }
  }
  return found;
}

TEST(ScenePointerTest, NoRawScenePointerIsKeptAcrossFrames) {
  const std::set<std::string> components = ComponentNames();
  ASSERT_GT(components.size(), 50u);  // the registry was read
  for (const Finding& f : RawScenePointers(components))
    ADD_FAILURE()
        << f.where << ": a raw pointer to a scene object is kept: " << f.line
        << "\n  keep an engine::Ref<T>, or mark a pointer the container injects with \"// injected\"";
}

}  // namespace
