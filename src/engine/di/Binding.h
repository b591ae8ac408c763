#pragma once
// engine::di::detail::Binding: one binding of a container, as the builders fill it in. Internal:
// installers use Container::Bind... and the builders, never this record directly.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/di/InjectContext.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::di {

class IInitializable;
class ITickable;
class IDisposable;
struct InjectTarget;

namespace detail {

enum class Scope { Transient, Single };
enum class Source { None, Instance, New, Method, Hierarchy, Sibling, Children, Parents, Pool };

// An object made or found by a binding; `ptr` points at the binding's concrete type.
struct Made {
  void* ptr = nullptr;
  std::shared_ptr<void> owner;
  Handle handle;  // set for components and other scene objects: a cached one may have died
};

using Cast = void* (*)(void*);

struct Contract {
  TypeId type;
  Cast upcast;  // concrete* → contract*
};

struct Binding {
  TypeId concrete = nullptr;
  std::vector<Contract> contracts;
  Source source = Source::None;
  Scope scope = Scope::Transient;
  // Makes or finds the object. `self` is the container that holds this binding; `ctx` the request.
  std::function<Made(Container& self, InjectContext& ctx)> make;
  std::vector<TypeId> whenInjectedInto;  // empty: any consumer
  bool nonLazy = false;
  // Set when the concrete type is a plain (non-component) object with lifecycle interfaces.
  IInitializable* (*asInitializable)(void*) = nullptr;
  ITickable* (*asTickable)(void*) = nullptr;
  IDisposable* (*asDisposable)(void*) = nullptr;

  Made cached;
  bool hasCached = false;
  bool HasLifecycle() const { return asInitializable || asTickable || asDisposable; }
};

// What the builders' makers need from a container, kept out of line so that the builders do not
// need Container's definition.
void InjectMadeObject(Container& container, const InjectTarget& target);
// Pre-order walk of the container's hierarchy until `visit` returns true.
GameObject* FindInHierarchy(Container& container, bool includeInactive,
                            const std::function<bool(GameObject&)>& visit);
World& WorldOf(Container& container);
// `relative`: the lookup starts from the requesting component's object.
[[noreturn]] void ThrowLookupFailed(const char* where, TypeId wanted, const InjectContext& ctx,
                                    bool relative);

}  // namespace detail
}  // namespace engine::di
