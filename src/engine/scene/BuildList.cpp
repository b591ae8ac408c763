/*
 * Turns the build's JSON scene list into an ordered vector and answers lookups on it by index or
 * name. Load resolves and parses the document, then passes each element of its array to ReadEntry,
 * which reports problems through the shared read context and still returns an entry. A document
 * that can't be read or has the wrong shape gives an empty list, which the lookups handle like any
 * other.
 */
#include "engine/scene/BuildList.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentRoot.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

BuildScene ReadEntry(const nlohmann::json& entry, reflect::ReadContext& ctx) {
  BuildScene scene;
  if (entry.is_string()) {
    scene.file = entry.get<std::string>();
  } else if (entry.is_object() && entry.contains("file") && entry["file"].is_string()) {
    scene.file = entry["file"].get<std::string>();
    if (entry.contains("name")) {
      auto key = ctx.Key("name");
      if (entry["name"].is_string()) {
        scene.name = entry["name"].get<std::string>();
      } else {
        ctx.Error("expected a string");
      }
    }
    // An unknown key is only reported; the file and name already taken from the entry stay in use.
    for (const auto& [k, v] : entry.items())
      if (k != "name" && k != "file") {
        auto key = ctx.Key(k);
        ctx.Error("unknown key '" + k + "' of a build entry (expected name, file)");
      }
  } else {
    ctx.Error("expected a scene file, or an object with \"file\" and \"name\"");
    return scene;
  }
  // Covers a name that is absent, empty or not a string. Only the last extension is dropped:
  // "ui/Menu.v2.json" becomes "Menu.v2".
  if (scene.name.empty()) scene.name = std::filesystem::path(scene.file).stem().string();
  return scene;
}

}  // namespace

BuildList BuildList::Load(const ContentRoot& root, std::string_view path) {
  ContentPath resolved;
  std::optional<nlohmann::json> document = root.ReadJson(path, &resolved);
  if (!document) return {};
  const reflect::TypeRegistry noTypes;
  reflect::ReadContext ctx(noTypes, resolved.display);
  if (!document->is_object() || !document->contains("scenes") || !(*document)["scenes"].is_array()) {
    ctx.Error("expected an object with a \"scenes\" array");
    return {};
  }
  std::vector<BuildScene> scenes;
  auto key = ctx.Key("scenes");
  const nlohmann::json& list = (*document)["scenes"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto index = ctx.Index(i);
    // One push per element, broken or not, keeps list[i] and scenes[i] the same entry.
    scenes.push_back(ReadEntry(list[i], ctx));
  }
  return BuildList(std::move(scenes));
}

const BuildScene* BuildList::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &scenes_[static_cast<std::size_t>(index)];
}

int BuildList::IndexOf(std::string_view name) const {
  // A linear search from the front, so of two entries sharing a name only the first can be found
  // this way.
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> BuildList::Names() const {
  std::vector<std::string> out;
  for (const BuildScene& s : scenes_) out.push_back(s.name);
  return out;
}

}  // namespace engine
