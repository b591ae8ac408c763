#pragma once
// Ref<T>: a handle to a game object or component (or an interface a component implements) that
// reads as empty once its target is destroyed. Store a Ref, never a raw pointer, for anything that
// must survive past the current call: `if (auto* t = target.Get()) ...` is the "if it still exists"
// check the game code uses everywhere.
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.Get()); }

  // The target, or nullptr when it was never set or has been destroyed.
  T* Get() const { return Object::Alive(handle_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    handle_ = {};
    if (!target) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      handle_ = static_cast<const Object*>(target)->GetHandle();
    } else {
      // An interface implemented by a component: find the object behind it.
      static_assert(std::is_polymorphic_v<T>, "Ref<T> needs T to be an Object or a polymorphic interface");
      if (auto* object = dynamic_cast<const Object*>(target)) handle_ = object->GetHandle();
    }
  }

  Handle GetHandle() const { return handle_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* ptr_ = nullptr;
  Handle handle_;
};

}  // namespace engine
