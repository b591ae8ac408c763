/*
 * Attaches components and carries changes of the active state down the transform tree. SetActive
 * stores the object's own flag, and RefreshHierarchy combines it with the parent's. When the
 * result changes, the object's components are refreshed before its children are visited.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  auto transform = std::unique_ptr<Transform>(new Transform());
  transform_ = transform.get();
  transform_->gameObject_ = this;
  transform_->sequence_ = world.NextSequence();
  transform_->awoken_ = true;  // a transform has no lifecycle of its own
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

Scene* GameObject::GetScene() const { return transform_->Root().GetGameObject().scene_; }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchy();
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  // Checked before anything is changed, so a throw leaves the object as it was.
  if (dynamic_cast<Transform*>(component.get())) {
    throw std::logic_error("GameObject '" + name_ + "' already has its Transform; use GetTransform()");
  }
  Component& c = *component;
  c.gameObject_ = this;
  c.sequence_ = world_->NextSequence();
  components_.push_back(std::move(component));
  // Comes last because Awake may run here and needs the owner, the sequence number and the place
  // in components_.
  c.RefreshLifecycle();
  return c;
}

void GameObject::RefreshHierarchy() {
  const Transform* parent = transform_->Parent();
  const bool parentActive = parent == nullptr || parent->GetGameObject().activeInHierarchy_;
  const bool now = activeSelf_ && parentActive;
  // Ends the walk where nothing changed: a child switched off itself stays inactive when its
  // parent is activated, so its subtree is not visited.
  if (now == activeInHierarchy_) return;
  // Stored first, since the components and the children read it in their own refresh.
  activeInHierarchy_ = now;
  RefreshComponents();
  if (!now)
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->OnObjectDeactivated();
  // By index: a handler may add children while we walk.
  const auto& children = transform_->Children();
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->GetGameObject().RefreshHierarchy();
}

void GameObject::RefreshComponents() {
  // By index: OnEnable or Awake may add components.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshLifecycle();
}

}  // namespace engine
