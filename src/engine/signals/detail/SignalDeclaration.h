#pragma once
// The state behind one declared signal type: its policy and its handlers. Internal to SignalBus.
//
// Handlers live in one flat vector that a fire walks by index, so that nothing is allocated per
// fire and a handler may change the list while it runs:
// - a fire calls only the handlers present when it started (later subscriptions wait for the next
//   fire);
// - a removed handler is only marked dropped while a fire runs (its thunk becomes a no-op), so it is
//   not called later in that fire, and the vector is compacted when the outermost fire of this
//   signal ends.
// Member handlers of scene objects are removed by a destroy watch on the object, so a component that
// forgot to unsubscribe is never called on freed memory, and a fire pays nothing for that check.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/signals/SubscriberPolicy.h"

namespace engine::signals::detail {

struct MemberProbe {
  void Method();
};
// Room for any member function pointer, so that handlers of every class fit one entry type.
using MemberBytes = std::array<unsigned char, sizeof(&MemberProbe::Method)>;

// Owns a lambda handler's function object (heap-held, so the vector may move while it runs).
struct Callable {
  virtual ~Callable() = default;
};

template <class F>
struct CallableOf final : Callable {
  explicit CallableOf(F f) : fn(std::move(f)) {}
  F fn;
};

struct Handler {
  // A thunk reads what it needs from `method` before it calls: the call may grow the vector and
  // move the handler.
  using Thunk = void (*)(void* target, const MemberBytes& method, const void* record);

  // Fields of a fire first. One cache line in all, so that a fire finds the next handler by a shift.
  Thunk thunk = nullptr;   // Dropped once the handler is removed
  void* target = nullptr;  // the subscribed object, or the Callable of a lambda handler
  MemberBytes method{};
  Handle owner;  // set when the target is a scene object
  Object::DestroyWatchId watch = 0;
  std::unique_ptr<Callable> callable;
  std::uint64_t id = 0;  // what a SignalConnection or a destroy watch removes

  // A removed handler keeps its place until the list is compacted; a fire that reaches it calls
  // this rather than testing every handler for it.
  static void Dropped(void*, const MemberBytes&, const void*) {}
  bool Live() const { return thunk != &Dropped; }

  // The same object and method, however it was subscribed (with the method known at compile time
  // or not): either form unsubscribes the other.
  bool SameAs(const Handler& other) const {
    return target == other.target && owner == other.owner && method == other.method;
  }
};
static_assert(sizeof(void*) != 8 || sizeof(Handler) == 64, "Handler: keep it one cache line");

class SignalDeclaration : public std::enable_shared_from_this<SignalDeclaration> {
 public:
  SignalDeclaration(const std::string& name, SubscriberPolicy policy) : name_(name), policy_(policy) {}
  ~SignalDeclaration();
  SignalDeclaration(const SignalDeclaration&) = delete;
  SignalDeclaration& operator=(const SignalDeclaration&) = delete;

  const std::string& Name() const { return name_; }
  SubscriberPolicy Policy() const { return policy_; }
  std::size_t SubscriberCount() const { return live_; }

  // Inline: this is the whole cost of a fire.
  void Fire(const void* record) {
    if (sole_.thunk) {
      // One member handler: nothing is walked after its call, and no lambda can be freed while it
      // runs, so whatever it changes in the list needs no fire scope.
      sole_.thunk(sole_.target, sole_.method, record);
      return;
    }
    if (live_ == 0) {
      ReportNoSubscriber();
      return;
    }
    FireScope scope(*this);
    const std::size_t count = handlers_.size();  // handlers added by this fire wait for the next one
    for (std::size_t i = 0; i < count; ++i) {
      const Handler& h = handlers_[i];
      h.thunk(h.target, h.method, record);
    }
  }

  // Returns the handler's id (0 when its object is already gone and nothing was added).
  std::uint64_t Add(Handler handler);
  bool Contains(const Handler& key) const;
  // Removes the live handler equal to `key`; false when there is none.
  bool Remove(const Handler& key);
  bool RemoveId(std::uint64_t id);
  bool HasId(std::uint64_t id) const;

 private:
  // Counts nested fires of this signal; the outermost one compacts what handlers removed meanwhile.
  struct FireScope {
    explicit FireScope(SignalDeclaration& d) : d(d) { ++d.fireDepth_; }
    ~FireScope() {
      if (--d.fireDepth_ == 0 && d.dirty_) d.Compact();
    }
    SignalDeclaration& d;
  };

  void Kill(std::size_t index);
  void Compact();
  void NoteShape();
  void ReportNoSubscriber() const;

  const std::string& name_;
  SubscriberPolicy policy_;
  std::vector<Handler> handlers_;
  std::size_t live_ = 0;
  int fireDepth_ = 0;
  bool dirty_ = false;
  // A copy of the call of the only handler when the list is one live member handler (the fast
  // fire); a null thunk otherwise.
  struct SoleCall {
    Handler::Thunk thunk = nullptr;
    void* target = nullptr;
    MemberBytes method{};
  } sole_;
  std::uint64_t lastId_ = 0;
};

// ---- handler factories

template <class T, class O, class Method>
void CallMember(void* target, const MemberBytes& bytes, const void* record) {
  Method method;
  std::memcpy(&method, bytes.data(), sizeof method);
  O& object = *static_cast<O*>(target);
  if constexpr (std::is_invocable_v<Method, O&, const T&>) {
    std::invoke(method, object, *static_cast<const T*>(record));
  } else {
    std::invoke(method, object);
  }
}

// The method is a constant here, so the compiler calls it directly (and may inline it): one
// indirect call per handler instead of a thunk and then a member pointer.
template <class T, class O, auto Method>
void CallKnownMember(void* target, const MemberBytes&, const void* record) {
  O& object = *static_cast<O*>(target);
  if constexpr (std::is_invocable_v<decltype(Method), O&, const T&>) {
    std::invoke(Method, object, *static_cast<const T*>(record));
  } else {
    std::invoke(Method, object);
  }
}

template <class T, class O, class Method>
Handler MemberHandler(O* target, Method method) {
  static_assert(std::is_member_function_pointer_v<Method>,
                "SignalBus: a handler is (object, &Class::Method); use Connect<T>(lambda) for lambdas");
  static_assert(std::is_invocable_v<Method, O&, const T&> || std::is_invocable_v<Method, O&>,
                "SignalBus: a member handler takes no argument or the record as `const T&` (or by value)");
  static_assert(sizeof(Method) <= sizeof(MemberBytes), "SignalBus: unsupported member function pointer");
  Handler h;
  h.thunk = &CallMember<T, O, Method>;
  h.target = static_cast<void*>(target);
  std::memcpy(h.method.data(), &method, sizeof method);
  if constexpr (std::is_base_of_v<Object, O>) h.owner = target->GetHandle();
  return h;
}

// The same handler as MemberHandler(target, Method), called through CallKnownMember.
template <class T, auto Method, class O>
Handler KnownMemberHandler(O* target) {
  Handler h = MemberHandler<T>(target, Method);
  h.thunk = &CallKnownMember<T, O, Method>;
  return h;
}

template <class T, class F>
void CallLambda(void* target, const MemberBytes&, const void* record) {
  F& fn = static_cast<CallableOf<F>*>(target)->fn;
  if constexpr (std::is_invocable_v<F&, const T&>) {
    fn(*static_cast<const T*>(record));
  } else {
    fn();
  }
}

template <class T, class F>
Handler LambdaHandler(F&& fn) {
  using Fn = std::decay_t<F>;
  static_assert(std::is_invocable_v<Fn&, const T&> || std::is_invocable_v<Fn&>,
                "SignalBus: a handler takes no argument or the record as `const T&`");
  auto callable = std::make_unique<CallableOf<Fn>>(std::forward<F>(fn));
  Handler h;
  h.thunk = &CallLambda<T, Fn>;
  h.target = callable.get();
  h.callable = std::move(callable);
  return h;
}

// A small dense id per signal type: the bus finds a declaration by indexing, not by hashing. An
// inline variable is set during static initialisation, so a fire reads it without a guard check.
std::size_t NextSignalTypeId();

template <class T>
inline const std::size_t kSignalTypeId = NextSignalTypeId();

template <class T>
std::size_t SignalTypeId() {
  return kSignalTypeId<T>;
}

}  // namespace engine::signals::detail
