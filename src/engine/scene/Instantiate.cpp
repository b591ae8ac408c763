/*
 * Deep-copies an object tree inside the original's own world. TreeCopier first builds the dormant
 * objects and components while recording each original beside its copy, then copies the component
 * fields, with CopyMap redirecting references into the new tree. Place sets the root's pose
 * afterwards, and only then is the copy awakened, if the options and its parent allow it.
 */
#include "engine/scene/Instantiate.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/World.h"
#include "engine/reflect/CopyContext.h"

namespace engine {
namespace {

// Original → copy, for every object and component of the copied tree. A sorted vector: one
// allocation for the whole copy, and binary search while fields are remapped.
class CopyMap final : public reflect::CopyContext {
 public:
  explicit CopyMap(const reflect::TypeRegistry& types) : CopyContext(types) {}

  void Add(const Object& original, Object& copy) { pairs_.emplace_back(&original, &copy); }
  void Seal() { std::sort(pairs_.begin(), pairs_.end()); }

  // A null or outside pointer isn't in the map and comes back unchanged. The probe's null second
  // member sorts before any real copy, so lower_bound lands on the matching pair itself. Seal must
  // have run first, since the search needs sorted pairs.
  Object* Remap(Object* original) const override {
    auto it =
        std::lower_bound(pairs_.begin(), pairs_.end(), std::pair<const Object*, Object*>(original, nullptr));
    return it != pairs_.end() && it->first == original ? it->second : original;
  }

 private:
  std::vector<std::pair<const Object*, Object*>> pairs_;
};

struct ComponentCopy {
  const Component* original;
  Component* copy;
  const reflect::TypeInfo* type;
};

class TreeCopier {
 public:
  TreeCopier(World& world, const reflect::TypeRegistry& types) : world_(world), types_(types), map_(types) {}

  GameObject& Copy(const GameObject& root, const InstantiateOptions& options) {
    // Fields wait until the whole tree exists: a component on the root may refer to one on its
    // last child, which has no copy until Build returns.
    GameObject& copy = Build(root, options.parent, options.scene);
    map_.Seal();
    for (const ComponentCopy& c : components_)
      types_.CopyFields(*c.type, c.type->InstanceOf(*c.original), c.type->InstanceOf(*c.copy), map_);
    return copy;
  }

 private:
  GameObject& Build(const GameObject& original, Transform* parent, Scene* scene) {
    GameObject& go =
        world_.CreateObject(original.Name(), {.parent = parent, .scene = scene, .dormant = true});
    go.SetTag(original.Tag());
    go.SetLayer(original.Layer());
    go.SetActive(original.ActiveSelf());
    const Transform& from = original.GetTransform();
    Transform& to = go.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    map_.Add(original, go);
    map_.Add(from, to);
    const auto& parts = original.Components();
    for (std::size_t i = 1; i < parts.size(); ++i) CopyComponent(*parts[i], go);  // [0] is the Transform
    // Children hang under the new transform and pass no scene; the scene option is for the root
    // alone.
    for (const Transform* child : from.Children()) Build(child->GetGameObject(), &to, nullptr);
    return go;
  }

  void CopyComponent(const Component& original, GameObject& go) {
    // A component skipped here never enters the map, and the rest of the object is copied without
    // it.
    if (original.IsDestroyRequested() || !original.IsAlive()) return;
    // typeid on the reference yields the dynamic type, so a derived component is looked up as
    // itself and not as Component.
    const reflect::TypeInfo* type = types_.Find(typeid(original));
    if (!type || type->IsAbstract())
      throw std::logic_error(std::string("cannot copy '") + original.Name() + "': its component type " +
                             types_.NameOf(typeid(original)) +
                             " is not registered; register it with TypeRegistry::Component<T>(name)");
    Component& copy = go.AddComponent(type->CreateComponent());
    copy.SetEnabled(original.Enabled());
    map_.Add(original, copy);
    components_.push_back({&original, &copy, type});
  }

  World& world_;
  const reflect::TypeRegistry& types_;
  CopyMap map_;
  std::vector<ComponentCopy> components_;
};

// Runs after the local values were copied. For an unscaled, unrotated parent at x = 10 and an
// original at local x = 2, a root copy starts at x = 2 and is moved to 12 here, the original's
// world position.
void Place(GameObject& copy, const GameObject& original, const InstantiateOptions& options) {
  Transform& t = copy.GetTransform();
  const Transform& from = original.GetTransform();
  if (!options.position && !options.rotation) {
    if (!options.parent) t.SetPositionAndRotation(from.Position(), from.Rotation());
    return;  // under a parent the local values copied already are the pose
  }
  t.SetPositionAndRotation(options.position.value_or(from.Position()),
                           options.rotation.value_or(from.Rotation()));
}

}  // namespace

GameObject& Instantiate(const GameObject& original, const InstantiateOptions& options) {
  World& world = original.GetWorld();
  TreeCopier copier(world, world.Module<Assets>().Types());
  GameObject& copy = copier.Copy(original, options);
  Place(copy, original, options);
  // A copy with no parent counts as having a live one. Awaken comes after Place so that Awake
  // already sees the final pose.
  const bool parentLive = !options.parent || options.parent->GetGameObject().IsLive();
  if (!options.dormant && parentLive) world.Awaken(copy);
  return copy;
}

GameObject& Instantiate(const Template& original, const InstantiateOptions& options) {
  const GameObject* root = original.Original();
  if (!root)
    throw std::logic_error("template '" + original.Path() + "' has no original any more (its world is gone)");
  return Instantiate(*root, options);
}

}  // namespace engine
