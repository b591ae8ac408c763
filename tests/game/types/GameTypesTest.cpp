// Every area's types go into one registry without a clash, as the game and the tools build it, and
// every component type the shipped content names is among them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"

namespace {

namespace fs = std::filesystem;

// The "type" of every component in a scene or template document, with where it was seen.
void CollectComponentTypes(const nlohmann::json& node, const std::string& where,
                           std::set<std::pair<std::string, std::string>>& out) {
  if (node.is_object()) {
    if (const auto components = node.find("components"); components != node.end() && components->is_array())
      for (const auto& component : *components)
        if (component.is_object() && component.contains("type") && component["type"].is_string())
          out.insert({component["type"].get<std::string>(), where});
    for (const auto& [key, value] : node.items()) CollectComponentTypes(value, where, out);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectComponentTypes(value, where, out);
  }
}

TEST(GameTypesTest, EveryComponentTheContentNamesIsRegistered) {
  engine::World world;
  auto& types = world.Module<engine::Assets>().Types();
  ASSERT_NO_THROW(Farebolt::RegisterGameTypes(types));
  std::set<std::pair<std::string, std::string>> used;
  const fs::path content = fs::path(FAREBOLT_SOURCE_DIR) / "content";
  for (const char* folder : {"scenes", "templates"})
    for (const auto& entry : fs::recursive_directory_iterator(content / folder)) {
      // The renderer's demo scene has the demo's own types (registered by the executables in app/).
      if (entry.path().extension() != ".json" || entry.path().filename() == "Demo.json") continue;
      std::ifstream in(entry.path());
      CollectComponentTypes(nlohmann::json::parse(in), fs::relative(entry.path(), content).string(), used);
    }
  ASSERT_GT(used.size(), 50u);  // the content was read
  for (const auto& [type, where] : used) EXPECT_NE(types.Find(type), nullptr) << type << " in " << where;
}

}  // namespace
