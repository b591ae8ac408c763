/*
 * Turns object trees into JSON in three passes that share one TreeWriter. Locate first records the
 * JSON pointer of each object and component, then Object builds the document, and the field
 * writers it runs get reference ids through IdOf. PlaceIds comes last because a reference can name
 * an entry that was finished earlier or is still to be written. The order matters: IdOf treats
 * anything not yet located as lying outside the tree.
 */
#include "engine/assets/ObjectTreeWriter.h"

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {
namespace {

using nlohmann::json;

class TreeWriter final : public reflect::WriteContext {
 public:
  explicit TreeWriter(Assets& assets) : WriteContext(assets.Types()), assets_(assets) {}

  // Pass 1: where each object and component of the tree will be written.
  void Locate(const GameObject& go, const std::string& pointer) {
    where_[&go] = pointer;
    // Index 0 is skipped here and in Object, so component 1 lands at /components/0. Both loops
    // must number alike, or PlaceIds would mark the wrong entry.
    for (std::size_t i = 1; i < go.Components().size(); ++i)
      where_[go.Components()[i].get()] = pointer + "/components/" + std::to_string(i - 1);
    const auto& children = go.GetTransform().Children();
    for (std::size_t i = 0; i < children.size(); ++i)
      Locate(children[i]->GetGameObject(), pointer + "/children/" + std::to_string(i));
  }

  json Object(const GameObject& go) {
    json out = json::object();
    out["name"] = go.Name();
    if (go.Tag() != "Untagged") out["tag"] = go.Tag();
    if (!go.ActiveSelf()) out["active"] = false;
    if (go.Layer() != 0) out["layer"] = go.Layer();
    const Transform& t = go.GetTransform();
    out["transform"] = {{"position", reflect::detail::Codec<Vector3>::Write(t.LocalPosition(), *this)},
                        {"rotation", reflect::detail::WriteEulerRotation(t.LocalRotation())},
                        {"scale", reflect::detail::Codec<Vector3>::Write(t.LocalScale(), *this)}};
    json components = json::array();
    for (std::size_t i = 1; i < go.Components().size(); ++i)
      components.push_back(ComponentEntry(*go.Components()[i]));
    if (!components.empty()) out["components"] = std::move(components);
    json children = json::array();
    for (const Transform* child : t.Children()) children.push_back(Object(child->GetGameObject()));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
  }

  // Pass 3: the ids handed out while writing go into the entries they name.
  void PlaceIds(json& document) const {
    // The lookup cannot throw, since IdOf gives ids only to targets it found in where_.
    for (const auto& [target, id] : ids_) document[json::json_pointer(where_.at(target))]["id"] = id;
  }

  std::optional<std::string> IdOf(const engine::Object& target) override {
    if (!where_.contains(&target)) {
      Log::Warning("a reference to an object outside the written tree is written as null");
      return std::nullopt;
    }
    auto [it, added] = ids_.emplace(&target, std::string());
    // The size already counts the new entry, so the first target gets "1" and the next new one
    // "2"; a repeated target keeps its id.
    if (added) it->second = std::to_string(ids_.size());
    return it->second;
  }
  std::optional<std::string> PathOf(const std::shared_ptr<const void>& asset) override {
    return assets_.PathOf(asset);
  }

 private:
  json ComponentEntry(const Component& c) {
    const reflect::TypeInfo* type = Types().Find(typeid(c));
    if (!type)
      throw std::logic_error(std::string("cannot write a component of unregistered type ") +
                             typeid(c).name() + "; register it with TypeRegistry::Component<T>(name)");
    json out = Types().WriteFields(*type, type->InstanceOf(c), *this);
    out["type"] = type->Name();
    if (!c.Enabled()) out["enabled"] = false;
    return out;
  }

  Assets& assets_;
  // Both maps are keyed by address, so the tree must not change between Locate and PlaceIds.
  std::unordered_map<const engine::Object*, std::string> where_;
  std::unordered_map<const engine::Object*, std::string> ids_;
};

}  // namespace

json ObjectTreeWriter::WriteTree(const GameObject& root) {
  TreeWriter writer(assets_);
  // The empty pointer names the document itself, so the root's first child is at /children/0.
  writer.Locate(root, "");
  json out = writer.Object(root);
  writer.PlaceIds(out);
  return out;
}

json ObjectTreeWriter::WriteScene(const Scene& scene) {
  TreeWriter writer(assets_);
  // All roots are located before the first is written, so a field under root 0 can refer to an
  // object under root 1.
  for (std::size_t i = 0; i < scene.Roots().size(); ++i)
    writer.Locate(*scene.Roots()[i], "/objects/" + std::to_string(i));
  json out = {{"objects", json::array()}};
  for (const GameObject* root : scene.Roots()) out["objects"].push_back(writer.Object(*root));
  writer.PlaceIds(out);
  return out;
}

}  // namespace engine
