#pragma once
// How a parameter (of Construct) or an injected field is filled, by its declared type:
//   U& / const U&        the resolved object (required)
//   U* / const U*        the resolved object (required; a pointer is a reference that can be stored)
//   std::shared_ptr<U>   shares ownership when a container made the object; otherwise non-owning
//   engine::Ref<U>       a handle that reads as empty once the (component) target is destroyed
//   Container&           the container doing the injection
//   any other U          a copy of the resolved value (float, int, small records)
#include <memory>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/di/InjectContext.h"

namespace engine::di::detail {

template <class P>
struct Argument {
  static_assert(std::is_copy_constructible_v<P>,
                "an injected value parameter must be copyable; take it by reference");
  static P Get(InjectContext& ctx) { return *static_cast<P*>(Resolve(ctx, TypeIdOf<P>()).ptr); }
};

template <class U>
struct Argument<U&> {
  static U& Get(InjectContext& ctx) { return *static_cast<U*>(Resolve(ctx, TypeIdOf<U>()).ptr); }
};

template <>
struct Argument<Container&> {
  static Container& Get(InjectContext& ctx) { return *ctx.container; }
};

template <class U>
struct Argument<U*> {
  static U* Get(InjectContext& ctx) { return static_cast<U*>(Resolve(ctx, TypeIdOf<U>()).ptr); }
};

template <class U>
struct Argument<std::shared_ptr<U>> {
  static std::shared_ptr<U> Get(InjectContext& ctx) {
    Resolved r = Resolve(ctx, TypeIdOf<U>());
    return std::shared_ptr<U>(std::move(r.owner), static_cast<U*>(r.ptr));
  }
};

template <class U>
struct Argument<Ref<U>> {
  static Ref<U> Get(InjectContext& ctx) { return Ref<U>(static_cast<U*>(Resolve(ctx, TypeIdOf<U>()).ptr)); }
};

// Parameters arrive by value or reference; strip only the top-level const of by-value ones.
template <class P>
using ArgumentFor = Argument<std::conditional_t<std::is_reference_v<P>, P, std::remove_cv_t<P>>>;

}  // namespace engine::di::detail
