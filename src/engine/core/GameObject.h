#pragma once
// engine::GameObject: a named, tagged node of a scene with a Transform and components.
//
// Active rule: an object is active in the hierarchy when it and all its parents are active.
// Live rule: objects made by a loader or a template copy start "dormant" (no lifecycle calls) and
// come alive together once the copy is complete (World::Awaken), so that injection can run before
// Awake. Everything else is live from creation.
//
// Objects are created and destroyed through the World (World::CreateObject, World::Destroy);
// the World owns them.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsLive() const { return !dormant_; }

  Transform& GetTransform() { return *transform_; }
  const Transform& GetTransform() const { return *transform_; }
  World& GetWorld() const { return *world_; }
  // The scene of the hierarchy's root.
  Scene* GetScene() const;

  // Adds a component; on a live, active object its Awake and OnEnable run before this returns.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs T derived from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  // Adds an already made component (used by the content loader, which makes them by type name).
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }

  // Itself, then its children depth first in sibling order (pre-order).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->Children())
      if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_->Children())
      child->GetGameObject().GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }

  // Itself, then each parent up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = transform_; t; t = t->Parent()) {
      const GameObject& go = t->GetGameObject();
      if (!includeInactive && !go.activeInHierarchy_) continue;
      if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const {
    for (const Transform* t = transform_; t; t = t->Parent()) {
      const GameObject& go = t->GetGameObject();
      if (includeInactive || go.activeInHierarchy_) go.GetComponents(out);
    }
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // How many of its behaviours are active and enabled right now: lets a caller that would walk the
  // components to call behaviours (physics callbacks) skip objects that have none.
  int ActiveBehaviourCount() const { return activeBehaviours_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  GameObject(World& world, std::string name);
  Component& Attach(std::unique_ptr<Component> component);
  // Recomputes activeInHierarchy for this subtree and runs the lifecycle changes it causes.
  void RefreshHierarchy();
  void RefreshComponents();

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dormant_ = false;
  Scene* scene_ = nullptr;  // meaningful on roots only
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  int activeBehaviours_ = 0;  // kept by Component where its lifecycle starts and stops
};

}  // namespace engine
