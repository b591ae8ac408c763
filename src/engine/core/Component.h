#pragma once
// engine::Component: a part attached to one GameObject. Components have an enabled flag and a
// lifecycle driven by the World (see World.h for the frame):
//   Awake      once, when the object is first live and active in the hierarchy (even if disabled)
//   OnEnable   each time it becomes enabled, live and active in the hierarchy (after Awake)
//   OnDisable  each time that stops being true, and before OnDestroy
//   OnDestroy  once, when it is destroyed (with its object or alone)
// Behaviour (Behaviour.h) adds Start and the per-frame steps.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  ~Component() override;

  // Components live in the block pool (BlockPool.h), so the step lists walk dense memory.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  // The unsized global form: clang declares the sized ones only with -fsized-deallocation.
  static void operator delete(void* block, std::size_t /*size*/, std::align_val_t align) noexcept {
    ::operator delete(block, align);
  }

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  World& GetWorld() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy and live: the component's lifecycle is running.
  bool IsActiveAndEnabled() const { return onEnableCalled_; }

  // Creation order across the world: the order of every per-frame step.
  std::uint64_t Sequence() const { return sequence_; }

  // This component as a Behaviour, or null: a virtual call where hot loops (physics callbacks)
  // would otherwise pay for a dynamic_cast on every component.
  virtual Behaviour* AsBehaviour() { return nullptr; }

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Hooks for subclasses that keep runtime registrations (the update list, physics, ...).
  virtual void OnLifecycleEnabled() {}
  virtual void OnLifecycleDisabled() {}
  // The object left the active hierarchy, whatever this component's enabled flag says.
  virtual void OnObjectDeactivated() {}
  // Destruction, after OnDestroy and before the handle is released: the last moment to drop
  // registrations that outlive the enabled state (routines, delayed calls).
  virtual void OnLifecycleDestroyed() {}

 private:
  friend class GameObject;
  friend class World;

  // Brings the lifecycle in line with the object's state: Awake, OnEnable or OnDisable as needed.
  void RefreshLifecycle();
  void RunDisable();

  GameObject* gameObject_ = nullptr;
  std::uint64_t sequence_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
