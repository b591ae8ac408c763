#pragma once
// engine::Transform: position, rotation and scale of a GameObject, relative to its parent, and the
// object hierarchy itself (children in sibling order). Every GameObject has exactly one, as its
// first component. World values are computed from the parent chain and cached until something
// above or at this transform changes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

class Scene;

class Transform final : public Component {
 public:
  // Local values (relative to the parent; the world when there is none).
  const Vector3& LocalPosition() const { return localPosition_; }
  const Quaternion& LocalRotation() const { return localRotation_; }
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  Vector3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  // World values.
  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 LossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 EulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);

  Vector3 Forward() const;  // local +z in the world
  Vector3 Up() const;       // local +y
  Vector3 Right() const;    // local +x
  void SetForward(const Vector3& forward);

  const Matrix4& LocalToWorld() const;
  Matrix4 WorldToLocal() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;
  Vector3 InverseTransformDirection(const Vector3& world) const;
  Vector3 TransformVector(const Vector3& local) const;

  void Translate(const Vector3& delta, bool inWorldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = axis::Up);
  void LookAt(const Transform& target, const Vector3& worldUp = axis::Up) {
    LookAt(target.Position(), worldUp);
  }

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  // Keeps the world pose by default; with keepWorldPose false the local values stay as they are.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  Transform& Root();
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& Children() const { return children_; }
  Transform* Find(std::string_view childName) const;  // direct children; "a/b" walks down
  bool IsChildOf(const Transform& ancestor) const;    // true for itself too

  // Grows whenever the world pose or scale of this transform may have changed (its own setters, a
  // parent's change, re-parenting). Lets a cache (physics, culling) skip transforms that stood still:
  // compare with the count you last saw, and read the pose when it differs.
  std::uint32_t ChangeCount() const { return changeCount_; }

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

 private:
  friend class GameObject;
  friend class World;

  void MarkDirty();
  void UpdateCache() const;

  // What a cache that follows this transform reads every frame comes first: the change count,
  // then the local pose and the parent, so that a still transform costs it one cache line and a
  // moved root one more. A setter touches the same lines (the dirty flag sits with the count).
  std::uint32_t changeCount_ = 0;
  mutable bool dirty_ = true;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Transform* parent_ = nullptr;
  Vector3 localScale_{1.0f};
  std::vector<Transform*> children_;

  mutable Matrix4 localToWorld_{1.0f};
  mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
