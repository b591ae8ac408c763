#pragma once
// engine::di::InjectContext: who is asking. Every resolution carries the container it starts
// from, the type being injected (the consumer: it selects WhenInjectedInto bindings and names the
// asker in error texts) and, for components, the object they sit on (the origin of sibling,
// children and parents lookups).
//
// The free functions below are the narrow door through which injectors reach a container; they
// keep the injector templates independent of Container's definition.
#include <memory>

#include "engine/di/TypeId.h"

namespace engine {
class GameObject;
}

namespace engine::di {

class Container;

struct InjectContext {
  Container* container = nullptr;
  TypeId consumer = nullptr;        // null for a direct Container::Resolve
  GameObject* requester = nullptr;  // the consumer's object when it is a component
};

// A resolved object: `ptr` points at the requested (contract) type. `owner` keeps objects that a
// container made alive; it is empty for components, borrowed instances and bound references.
struct Resolved {
  void* ptr = nullptr;
  std::shared_ptr<void> owner;
};

namespace detail {
// Resolves `type` for `ctx`, walking from ctx.container up through its parents. Throws
// InjectionError when nothing (or more than one binding) matches.
Resolved Resolve(InjectContext& ctx, TypeId type);
}  // namespace detail

}  // namespace engine::di
