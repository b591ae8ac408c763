/*
 * Stores each transform's pose relative to its parent and derives the world matrix and rotation
 * only when they are read. Setters change local values and mark the subtree dirty; world getters
 * refresh the ancestors first, then this transform. World-space setters convert through the parent
 * and store local values too. Reparenting and reordering keep the child lists, the scene's root
 * list and the parent links in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

namespace engine {

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  // Kept at unit length because a root's world rotation is a plain copy of it and the matrix
  // conversion expects a unit quaternion.
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::LocalEulerAngles() const { return rotation::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(rotation::Euler(degrees)); }

void Transform::MarkDirty() {
  // Counted before the early return: a change of this transform itself always shows. Changes above
  // reach it on its clean-to-dirty step, which is enough for a reader that reads the pose (and so
  // cleans the chain above) whenever the count moved.
  ++changeCount_;
  // A dirty transform's whole subtree is dirty already (a child cleans its parents first).
  if (dirty_) return;
  dirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

// Cleaning the parent first upholds the rule MarkDirty relies on: a clean transform has only clean
// ancestors.
void Transform::UpdateCache() const {
  if (!dirty_) return;
  // Points are scaled, then rotated, then moved: with scale 2, no rotation and position (5, 0, 0),
  // local (1, 0, 0) becomes (7, 0, 0).
  Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
  local = glm::scale(local, localScale_);
  if (parent_) {
    parent_->UpdateCache();
    localToWorld_ = parent_->localToWorld_ * local;
    // Composed from quaternions rather than taken from the matrix, which also carries scale and
    // possibly shear; normalizing stops rounding errors from building up along the chain.
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

const Matrix4& Transform::LocalToWorld() const {
  UpdateCache();
  return localToWorld_;
}

Matrix4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vector3 Transform::Position() const {
  UpdateCache();
  // The fourth column of the matrix holds the translation.
  return Vector3(localToWorld_[3]);
}

Quaternion Transform::Rotation() const {
  UpdateCache();
  return worldRotation_;
}

// A per-axis product up the chain that ignores rotations between the levels. It is worked out on
// each call, not cached.
Vector3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vector3& p) {
  // Inverts the parent's matrix, so no ancestor may have a zero scale on any axis. Under an
  // unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) is stored as (2, 0, 0).
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * q) : glm::normalize(q);
  MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::EulerAngles() const { return rotation::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(rotation::Euler(degrees)); }

Vector3 Transform::Forward() const { return Rotation() * axis::Forward; }
Vector3 Transform::Up() const { return Rotation() * axis::Up; }
Vector3 Transform::Right() const { return Rotation() * axis::Right; }
void Transform::SetForward(const Vector3& forward) { SetRotation(rotation::LookRotation(forward, axis::Up)); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(LocalToWorld() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(WorldToLocal() * Vector4(world, 1.0f));
}

// Applies rotation only, so the length is kept whatever the scale.
Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return glm::inverse(Rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  // w = 0 drops the translation but keeps the scale: under uniform scale 2 a unit vector comes out
  // with length 2.
  return Vector3(LocalToWorld() * Vector4(local, 0.0f));
}

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
  // A local delta is rotated but not scaled, so the distance moved in the world is the length of
  // delta either way.
  SetPosition(Position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
  const Quaternion r = rotation::Euler(eulerDegrees);
  if (inWorldSpace) {
    // Multiplying on the left turns about the world axes; the local case multiplies on the right
    // and turns about the transform's own axes.
    SetRotation(r * Rotation());
  } else {
    SetLocalRotation(localRotation_ * r);
  }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  const Vector3 dir = worldPoint - Position();
  // A point practically at this position gives no direction, so the rotation stays as it is.
  if (mathf::SqrMagnitude(dir) < 1e-12f) return;
  SetRotation(rotation::LookRotation(dir, worldUp));
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Matches one path segment per level among direct children; it does not search deeper for the
// first name. When several children share a name, a failed search below one moves on to the next:
// "Arm/Hand" finds the Hand under a second Arm if the first has none.
Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->Name() != head) continue;
    if (slash == std::string_view::npos) return child;
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// A transform counts as its own child here, which is how SetParent also refuses to parent a
// transform to itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    const auto& list = parent_->children_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
  }
  // A root's order is kept by its scene; without a scene the index is 0.
  const Scene* scene = GetGameObject().GetScene();
  if (!scene) return 0;
  const auto& roots = scene->Roots();
  return static_cast<int>(std::find(roots.begin(), roots.end(), &GetGameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped against the list after removal, so in [A, B, C] moving A to 2 or beyond gives [B, C,
    // A], and a negative index moves it to the front.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
  };
  if (parent_) {
    move(parent_->children_, this);
  } else if (Scene* scene = GetGameObject().GetScene()) {
    move(scene->roots_, &GetGameObject());
  }
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  // Setting the same parent again leaves the sibling order untouched.
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  GameObject& go = GetGameObject();
  // The world pose and scene must be read before the links change, as they depend on the old
  // parent chain.
  const Vector3 worldPos = Position();
  const Quaternion worldRot = Rotation();
  const Vector3 worldScale = LossyScale();
  Scene* formerScene = go.GetScene();

  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
  } else if (formerScene) {
    auto& roots = formerScene->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), &go), roots.end());
  }
  // Stays null under a parent; only a new root has its scene set again below.
  go.scene_ = nullptr;
  parent_ = parent;
  if (parent_) {
    // Joins as the last sibling; SetSiblingIndex can move it afterwards.
    parent_->children_.push_back(this);
  } else {
    // An object that becomes a root stays in its former scene and falls back to the active one
    // only if it had none.
    Scene* target = formerScene ? formerScene : go.GetWorld().ActiveScene();
    go.scene_ = target;
    if (target) target->roots_.push_back(&go);
  }
  dirty_ = false;  // force the walk below to reach the subtree
  MarkDirty();
  if (keepWorldPose) {
    // Converted through the new parent. Without keepWorldPose the local values stay, so the object
    // moves to the same offset from its new parent.
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3(1.0f);
    // Reverses LossyScale per axis: world scale 6 under parent scale 3 gives local 2. A zero
    // parent axis cannot be divided by, so the world value is kept there.
    localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    MarkDirty();
  }
  // Comes last, once the links, scene and pose are all in place.
  go.RefreshHierarchy();
}

}  // namespace engine
