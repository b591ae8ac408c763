#pragma once
// engine::ObjectTreeReader: builds dormant object trees from the JSON of scene and template files.
//
// An object is {"name", "id", "tag", "active", "layer", "transform": {"position", "rotation" (Euler
// degrees), "scale"}, "components": [{"type", "id", "enabled", <fields>...}], "children": [...]};
// every key is optional. Ids (strings, unique in the file) name objects and components for reference
// fields. Reading takes two passes: every object and component is made first, then fields are read,
// so a reference may point forward in the file.
//
// Content errors (unknown keys, types or fields, wrong values, unknown ids) are logged as
// "<file>: <json pointer>: <message>"; the value at fault keeps its default, a component of unknown
// type is left out, and the rest of the file is still built. Objects are made dormant: the caller
// decides when they awaken (World::Awaken, World::ActivateScene).
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/assets/ContentPath.h"

namespace engine {

class Assets;
class GameObject;
class Scene;

class ObjectTreeReader {
 public:
  ObjectTreeReader(Assets& assets, const ContentPath& file);
  ~ObjectTreeReader();
  ObjectTreeReader(const ObjectTreeReader&) = delete;
  ObjectTreeReader& operator=(const ObjectTreeReader&) = delete;

  // A scene file: {"objects": [...]}; the objects become dormant roots of `scene`, in file order.
  std::vector<GameObject*> ReadScene(const nlohmann::json& document, Scene& scene);
  // A template file: one object (the root) with its children; nullptr when the root is unusable.
  GameObject* ReadTree(const nlohmann::json& document, Scene& scene);

  // The same as ReadScene in steps, for a scene built over several frames: BeginScene (the number
  // of root entries), then BuildNext once per entry (objects and components), then ReadNext once
  // per entry (fields). `document` must outlive the steps. Roots() are those built so far.
  std::size_t BeginScene(const nlohmann::json& document, Scene& scene);
  bool BuildNext();
  bool ReadNext();
  const std::vector<GameObject*>& Roots() const;

  int ErrorCount() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
