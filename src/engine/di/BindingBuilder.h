#pragma once
// engine::di::BindingBuilder: the fluent end of Container::Bind<Contracts...>(). Every call writes
// straight into the binding, so the order of calls does not matter except that To<U>() comes
// first (it fixes the concrete type that the From... calls work with).
//
//   Source (one):   FromNew() (the default for plain default-constructible types), FromMethod(fn),
//                   FromInstance(obj), FromComponentInHierarchy(), FromComponentSibling(),
//                   FromComponentInChildren(), FromComponentInParents()
//   Scope:          AsTransient() (the default: a new object, or a new lookup, per request) or
//                   AsSingle() (the first result is kept and shared)
//   Condition:      WhenInjectedInto<C...>() — only consumers of exactly these types see it
//   NonLazy():      made when the container starts instead of on first request
//
// Component lookups include inactive objects unless told otherwise; the sibling, children and
// parents lookups start from the requesting component's object, itself included. A lookup that
// finds nothing throws InjectionError.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/di/Binding.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/di/InjectorRegistry.h"

namespace engine::di {

namespace detail {

template <class C, class U>
void* Upcast(void* p) {
  return static_cast<C*>(static_cast<U*>(p));
}

template <class U>
Handle HandleOf(U* object) {
  if constexpr (std::is_base_of_v<Object, U>) {
    return object->GetHandle();
  } else if constexpr (std::is_polymorphic_v<U>) {
    const auto* o = dynamic_cast<const Object*>(object);
    return o ? o->GetHandle() : Handle{};
  } else {
    return {};
  }
}

template <class U>
Made MakeNew(Container& self, InjectContext&) {
  auto made = std::make_shared<U>();
  InjectMadeObject(self, InjectorRegistry::TargetOf(*made));
  return {made.get(), std::move(made), {}};
}

// Fixes U as the concrete type of a binding under the contracts C...
template <class U, class... C>
void SetConcrete(Binding& b) {
  static_assert(((std::is_base_of_v<C, U> || std::is_same_v<C, U>)&&...),
                "To<U>(): U must be, or derive from, every type it is bound as");
  b.concrete = TypeIdOf<U>();
  std::size_t i = 0;
  ((b.contracts[i++].upcast = &Upcast<C, U>), ...);
  b.asInitializable = nullptr;
  b.asTickable = nullptr;
  b.asDisposable = nullptr;
  if constexpr (!std::is_base_of_v<Component, U>) {
    if constexpr (std::is_base_of_v<IInitializable, U>)
      b.asInitializable = [](void* p) -> IInitializable* { return static_cast<U*>(p); };
    if constexpr (std::is_base_of_v<ITickable, U>)
      b.asTickable = [](void* p) -> ITickable* { return static_cast<U*>(p); };
    if constexpr (std::is_base_of_v<IDisposable, U>)
      b.asDisposable = [](void* p) -> IDisposable* { return static_cast<U*>(p); };
  }
  if (b.source == Source::None || b.source == Source::New) {
    if constexpr (std::is_default_constructible_v<U> && !std::is_abstract_v<U> &&
                  !std::is_base_of_v<Component, U>) {
      b.source = Source::New;
      b.make = &MakeNew<U>;
    } else {
      b.source = Source::None;
      b.make = nullptr;
    }
  }
}

}  // namespace detail

template <class TConcrete, class... TContracts>
class BindingBuilder {
 public:
  explicit BindingBuilder(detail::Binding& binding) : b_(binding) {}

  template <class U>
  BindingBuilder<U, TContracts...> To() {
    detail::SetConcrete<U, TContracts...>(b_);
    return BindingBuilder<U, TContracts...>(b_);
  }

  BindingBuilder& FromNew() {
    static_assert(std::is_default_constructible_v<TConcrete> && !std::is_abstract_v<TConcrete>,
                  "FromNew(): the concrete type must be default-constructible; use FromMethod(...)");
    return Source(detail::Source::New, &detail::MakeNew<TConcrete>);
  }

  // `make` returns the new object; the container owns it and injects it.
  BindingBuilder& FromMethod(std::function<std::shared_ptr<TConcrete>(Container&)> make) {
    return Source(detail::Source::Method, [make = std::move(make)](Container& self, InjectContext&) {
      std::shared_ptr<TConcrete> made = make(self);
      detail::InjectMadeObject(self, InjectorRegistry::TargetOf(*made));
      return detail::Made{made.get(), made, detail::HandleOf(made.get())};
    });
  }

  // A borrowed object: the caller keeps it alive for as long as the container lives.
  BindingBuilder& FromInstance(TConcrete& instance) { return Instance(&instance, {}); }
  BindingBuilder& FromInstance(std::shared_ptr<TConcrete> instance) {
    TConcrete* raw = instance.get();
    return Instance(raw, std::move(instance));
  }

  BindingBuilder& FromComponentInHierarchy(bool includeInactive = true) {
    return Source(detail::Source::Hierarchy, [includeInactive](Container& self, InjectContext& ctx) {
      TConcrete* found = nullptr;
      detail::FindInHierarchy(self, includeInactive, [&](GameObject& go) {
        found = go.GetComponent<TConcrete>();
        return found != nullptr;
      });
      if (!found) detail::ThrowLookupFailed("in the scene hierarchy", TypeIdOf<TConcrete>(), ctx, false);
      return Found(found);
    });
  }
  BindingBuilder& FromComponentSibling() {
    return Source(detail::Source::Sibling, [](Container&, InjectContext& ctx) {
      TConcrete* found = ctx.requester ? ctx.requester->GetComponent<TConcrete>() : nullptr;
      if (!found) detail::ThrowLookupFailed("on the requesting object", TypeIdOf<TConcrete>(), ctx, true);
      return Found(found);
    });
  }
  BindingBuilder& FromComponentInChildren(bool includeInactive = true) {
    return Source(detail::Source::Children, [includeInactive](Container&, InjectContext& ctx) {
      TConcrete* found =
          ctx.requester ? ctx.requester->GetComponentInChildren<TConcrete>(includeInactive) : nullptr;
      if (!found)
        detail::ThrowLookupFailed("in the requesting object or its children", TypeIdOf<TConcrete>(), ctx,
                                  true);
      return Found(found);
    });
  }
  BindingBuilder& FromComponentInParents(bool includeInactive = true) {
    return Source(detail::Source::Parents, [includeInactive](Container&, InjectContext& ctx) {
      TConcrete* found =
          ctx.requester ? ctx.requester->GetComponentInParent<TConcrete>(includeInactive) : nullptr;
      if (!found)
        detail::ThrowLookupFailed("in the requesting object or its parents", TypeIdOf<TConcrete>(), ctx,
                                  true);
      return Found(found);
    });
  }

  BindingBuilder& AsSingle() {
    b_.scope = detail::Scope::Single;
    return *this;
  }
  BindingBuilder& AsTransient() {
    if (b_.source == detail::Source::Instance)
      throw std::logic_error("Binding of '" + b_.concrete->Name() +
                             "': a bound instance is always shared; "
                             "drop AsTransient() or bind a source instead");
    b_.scope = detail::Scope::Transient;
    return *this;
  }
  template <class... C>
  BindingBuilder& WhenInjectedInto() {
    static_assert(sizeof...(C) > 0, "WhenInjectedInto<C...>() needs at least one consumer type");
    (b_.whenInjectedInto.push_back(TypeIdOf<C>()), ...);
    return *this;
  }
  BindingBuilder& NonLazy() {
    b_.nonLazy = true;
    return *this;
  }

 private:
  template <class M>
  BindingBuilder& Source(detail::Source source, M&& make) {
    b_.source = source;
    b_.make = std::forward<M>(make);
    b_.hasCached = false;
    return *this;
  }
  BindingBuilder& Instance(TConcrete* instance, std::shared_ptr<void> owner) {
    if (!instance)
      throw std::logic_error("Binding of '" + TypeIdOf<TConcrete>()->Name() +
                             "' to a null instance; bind an object");
    b_.source = detail::Source::Instance;
    b_.scope = detail::Scope::Single;
    b_.make = nullptr;
    b_.cached = {instance, std::move(owner), detail::HandleOf(instance)};
    b_.hasCached = true;
    return *this;
  }
  static detail::Made Found(TConcrete* found) { return {found, {}, detail::HandleOf(found)}; }

  detail::Binding& b_;
};

}  // namespace engine::di
