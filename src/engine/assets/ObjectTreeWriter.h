#pragma once
// engine::ObjectTreeWriter: writes live or dormant object trees in the format ObjectTreeReader reads
// (content tools, saving a built level, round trips). Every reflected field is written, defaults
// included. Objects and components that a field of the written tree refers to get an id ("1", "2",
// ...); a reference to something outside the tree cannot be written and becomes null (with a
// warning). Asset fields are written as the content path they were loaded from.
#include <nlohmann/json_fwd.hpp>

namespace engine {

class Assets;
class GameObject;
class Scene;

class ObjectTreeWriter {
 public:
  explicit ObjectTreeWriter(Assets& assets) : assets_(assets) {}

  // A template file: the object and its children.
  nlohmann::json WriteTree(const GameObject& root);
  // A scene file: {"objects": [...]} with the scene's roots.
  nlohmann::json WriteScene(const Scene& scene);

 private:
  Assets& assets_;
};

}  // namespace engine
