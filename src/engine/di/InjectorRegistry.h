#pragma once
// engine::di::InjectorRegistry: from a type (static or dynamic) to the code that injects it.
//
// Components are made by type name from content, so the container only sees a Component& and
// must find the injector of its dynamic type: register every injectable component type once
// (where it is registered with the content loader), with
//     InjectorRegistry::Register<PlayerMover>();                       // finds &T::Construct
//     InjectorRegistry::Register<LevelManager>().Base<LevelManagerBase>()
//         .Field("_analyticsManager", &LevelManager::_analyticsManager);
// Register<T>() detects a member function named Construct (one overload) and deduces its
// parameters (see Arguments.h); Field() adds injected fields; Base<B>() injects B's part first.
// Injection order for one object: base part, fields, then Construct. Registering twice is fine;
// the same field name twice is a programmer error. Plain objects that a container injects by
// their static type need no registration unless they use fields or bases. A type with nothing
// to inject is skipped by one failed hash lookup.
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Arguments.h"

namespace engine::di {

class Injector {
 public:
  using Step = void (*)(void* self, InjectContext& ctx);
  using Cast = void* (*)(void*);
  struct Field {
    std::string name;
    std::function<void(void*, InjectContext&)> set;
  };

  explicit Injector(TypeId type) : type_(type) {}
  TypeId Type() const { return type_; }
  bool Empty() const { return !construct_ && fields_.empty() && !baseType_; }
  // Injects `self`, which points at an object of Type().
  void Inject(void* self, InjectContext& ctx) const;
  // `component` converted to Type(), or null when it is not one.
  void* FromComponent(Component& component) const {
    return fromComponent_ ? fromComponent_(&component) : nullptr;
  }

 private:
  template <class T>
  friend class InjectorRegistration;
  friend class InjectorRegistry;

  TypeId type_;
  Step construct_ = nullptr;
  bool constructInherited_ = false;
  std::vector<Field> fields_;
  const std::type_info* baseType_ = nullptr;
  Cast toBase_ = nullptr;
  Cast fromComponent_ = nullptr;
};

struct InjectTarget {
  const Injector* injector = nullptr;
  void* self = nullptr;
};

namespace detail {

template <class F>
struct ConstructTraits;
template <class C, class R, class... A>
struct ConstructTraits<R (C::*)(A...)> {
  using Class = C;
  template <class T>
  static void Call(R (C::*fn)(A...), T& self, InjectContext& ctx) {
    // Braced initialisation resolves the parameters left to right.
    std::tuple<A...> args{ArgumentFor<A>::Get(ctx)...};
    std::apply([&](auto&&... a) { (self.*fn)(std::forward<decltype(a)>(a)...); }, std::move(args));
  }
};
template <class C, class R, class... A>
struct ConstructTraits<R (C::*)(A...) noexcept> : ConstructTraits<R (C::*)(A...)> {};

template <class T>
concept HasConstruct = requires {
  &T::Construct;
};

template <class T>
void InvokeConstruct(void* self, InjectContext& ctx) {
  ConstructTraits<decltype(&T::Construct)>::Call(&T::Construct, *static_cast<T*>(self), ctx);
}

Injector& InjectorEntry(const std::type_info& type, TypeId id, bool& created);

}  // namespace detail

template <class T>
class InjectorRegistration {
 public:
  explicit InjectorRegistration(Injector& entry) : entry_(entry) {}

  // An injected field. `member` may be declared in a base of T.
  template <class M, class C>
  InjectorRegistration& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "Field(): the member must belong to T or one of its bases");
    for (const auto& f : entry_.fields_)
      if (f.name == name)
        throw std::logic_error("InjectorRegistry: field '" + name + "' of '" + entry_.type_->Name() +
                               "' is registered twice; register each field once");
    entry_.fields_.push_back({std::move(name), [member](void* self, InjectContext& ctx) {
                                static_cast<T*>(self)->*member = detail::ArgumentFor<M>::Get(ctx);
                              }});
    return *this;
  }

  // Injects B's part (its fields and Construct, as registered for B) before T's own.
  template <class B>
  InjectorRegistration& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>(): B must be a base class of T");
    entry_.baseType_ = &typeid(B);
    entry_.toBase_ = [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); };
    // An inherited Construct belongs to the base part: running it here would run it twice.
    if (entry_.constructInherited_) entry_.construct_ = nullptr;
    return *this;
  }

 private:
  Injector& entry_;
};

class InjectorRegistry {
 public:
  template <class T>
  static InjectorRegistration<T> Register() {
    bool created = false;
    Injector& entry = detail::InjectorEntry(typeid(T), TypeIdOf<T>(), created);
    if (created) Fill<T>(entry);
    return InjectorRegistration<T>(entry);
  }

  // The injector of exactly this dynamic type, or null (not registered, or nothing to inject).
  static const Injector* Find(const std::type_info& type);

  // The injector for an object of static type T and the pointer it expects: its dynamic type's
  // when registered, else T's own (registered on first use when T has a Construct). A null
  // injector when there is nothing to inject.
  template <class T>
  static InjectTarget TargetOf(T& object) {
    if constexpr (std::is_polymorphic_v<T>) {
      if (const Injector* found = Find(typeid(object))) return {found, dynamic_cast<void*>(&object)};
    }
    if (const Injector* found = Find(typeid(T))) return {found, &object};
    if constexpr (detail::HasConstruct<T>) {
      Register<T>();
      return {Find(typeid(T)), &object};
    }
    return {};
  }

 private:
  template <class T>
  static void Fill(Injector& entry) {
    if constexpr (detail::HasConstruct<T>) {
      using Owner = typename detail::ConstructTraits<decltype(&T::Construct)>::Class;
      entry.construct_ = &detail::InvokeConstruct<T>;
      entry.constructInherited_ = !std::is_same_v<Owner, T>;
    }
    if constexpr (std::is_base_of_v<Component, T>) {
      entry.fromComponent_ = [](void* c) -> void* { return dynamic_cast<T*>(static_cast<Component*>(c)); };
    }
  }
};

}  // namespace engine::di
