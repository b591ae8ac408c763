#pragma once
// SingletonComponent<T>: the base of a component of which one instance should exist (T derives from
// SingletonComponent<T>).
//   Instance(world)   the instance; when there is none, makes the object "<T's full name>" with a T on
//                     it (kept across scene loads when IsPersistent()). Null once the application quits
//                     or while the world is being taken down, so nothing is created on the way out.
//   Awake             the first T to wake becomes the instance (its object kept across scene loads when
//                     persistent: a root object only, as scene loading allows). A later T is removed by
//                     MultipleInstanceDestroyStrategy(): Component drops just that component (at the end
//                     of the frame), WholeObject destroys its object.
//   OnDestroy         the instance going away leaves no instance.
// A T that overrides Awake or OnDestroy calls these first. The instance is held as a Ref, so a world
// that is torn down never leaves it dangling. Main thread only.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "services/locator/TypeName.h"

namespace Tervalo::Lite::AntiPattern {

// What every SingletonComponent<T> shares: the application's quit flag.
class SingletonComponentBase : public engine::Behaviour {
 public:
  enum class DestroyStrategy : int { Component = 0, WholeObject = 1 };

  // The application's shutdown calls this: no singleton is created afterwards.
  static void OnApplicationQuit() { _applicationQuit = true; }
  static bool ApplicationQuitting() { return _applicationQuit; }
  // A new run in the same process (tests, a restarted application).
  static void ResetApplicationQuit() { _applicationQuit = false; }

 private:
  static inline bool _applicationQuit = false;
};

template <class T>
class SingletonComponent : public SingletonComponentBase {
 public:
  static T* Instance(engine::World& world) {
    if (T* existing = _instance.Get()) return existing;
    if (ApplicationQuitting() || world.IsTearingDown()) return nullptr;
    engine::GameObject& object = world.CreateObject("<" + detail::TypeName<T>() + ">");
    T& component = object.template AddComponent<T>();
    _instance = &component;
    if (component.IsPersistent() && object.GetScene() != &world.DontDestroyOnLoadScene())
      world.DontDestroyOnLoad(object);
    return &component;
  }

  // The creation step.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (T* existing = _instance.Get(); existing && existing != self) {
      RemoveDuplicate();
      return;
    }
    _instance = self;
    engine::GameObject& object = GetGameObject();
    if (IsPersistent() && !object.GetTransform().Parent()) GetWorld().DontDestroyOnLoad(object);
  }

  // The destruction step.
  void OnDestroy() override {
    if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
  }

 protected:
  virtual bool IsPersistent() const { return true; }
  virtual DestroyStrategy MultipleInstanceDestroyStrategy() const { return DestroyStrategy::Component; }

 private:
  void RemoveDuplicate() {
    if (MultipleInstanceDestroyStrategy() == DestroyStrategy::WholeObject)
      GetWorld().Destroy(GetGameObject());
    else
      GetWorld().Destroy(*this);
  }

  static inline engine::Ref<T> _instance;
};

}  // namespace Tervalo::Lite::AntiPattern
