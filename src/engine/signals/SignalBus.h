#pragma once
// engine::signals::SignalBus: the synchronous signal bus that components use to announce level
// events to whoever listens, without knowing them.
//
// Contract
// - A signal is a plain record type (a struct with public fields). It must be declared on the bus,
//   or on one of its parents, before it is fired or subscribed to; anything else throws
//   std::logic_error naming the type and how to fix it.
// - DeclareSignal<T>(SubscriberPolicy::Required) (the default): a fire that finds no subscriber is
//   logged with engine::Log::Warning naming the type. SubscriberPolicy::Optional: such a fire is
//   normal and silent. Declaring a type twice (here or in a parent) throws.
// - Fire<T>() hands every current subscriber a default-made record; Fire(record) hands them that
//   value. Every subscriber has run when Fire returns, in subscription order. A record is never
//   stored by the bus.
// - Subscribe<T>(object, &Class::Method), or Subscribe<T, &Class::Method>(object), which calls the
//   method directly (faster); both forms name the same handler. The method takes no argument or
//   the record (`const T&`). Subscribing the same (object, method) twice throws. Unsubscribe<T>(object,
//   &Class::Method) throws when that handler is not subscribed; TryUnsubscribe does not (and also
//   tolerates an undeclared signal, e.g. during a teardown after the scene's bus went away) and
//   tells whether it removed anything.
// - Connect<T>(lambda) subscribes a lambda for code that is not a component and returns a
//   SignalConnection that unsubscribes it when destroyed.
// - During a fire, handlers may subscribe, unsubscribe and fire (the same or other signals):
//   a handler removed during a fire is not called later in that fire; one added during a fire is
//   first called by the next fire; a nested fire runs completely before the outer one goes on.
// - A handler whose object (a component or game object) has been destroyed is dropped uncalled.
// - Parents: a scene's bus is made with the project's bus as parent. It sees the parent's
//   declarations (subscribing to or firing a parent's signal through it reaches the parent's
//   subscribers); its own declarations, and their subscriptions, go away with it. A parent must
//   outlive its children; a bus must not be destroyed from inside one of its own fires.
// - SetTap(tap): one process-wide observer that sees every fire on every bus, before the
//   subscribers, with the record's C++ type and address (scripted play's events log uses it). It
//   may not fire, subscribe or unsubscribe. Unset (the default) a fire pays one predictable branch.
// - No allocation per fire. Main thread only; nothing is locked.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/signals/SignalConnection.h"
#include "engine/signals/SubscriberPolicy.h"
#include "engine/signals/TypeName.h"
#include "engine/signals/detail/SignalDeclaration.h"

namespace engine::signals {

// What a tap is handed for every fire: the record's type and the record itself.
struct SignalTap {
  void (*seen)(void* context, const std::type_info& type, const void* record) = nullptr;
  void* context = nullptr;
};

class SignalBus {
 public:
  // The process-wide tap; SetTap({}) removes it.
  static void SetTap(SignalTap tap) { tap_ = tap; }
  static const SignalTap& Tap() { return tap_; }

  explicit SignalBus(SignalBus* parent = nullptr);
  ~SignalBus();
  SignalBus(const SignalBus&) = delete;
  SignalBus& operator=(const SignalBus&) = delete;

  SignalBus* Parent() const { return parent_; }

  template <class T>
  void DeclareSignal(SubscriberPolicy policy = SubscriberPolicy::Required) {
    static_assert(std::is_class_v<T>, "SignalBus: a signal is a record type (a struct)");
    Declare(detail::SignalTypeId<T>(), TypeName<T>(), policy);
  }

  template <class T>
  bool IsDeclared() const {
    return Find(detail::SignalTypeId<T>()) != nullptr;
  }

  // Live subscribers of a declared signal (0 when it is not declared).
  template <class T>
  std::size_t SubscriberCount() const {
    auto* d = Find(detail::SignalTypeId<T>());
    return d ? d->SubscriberCount() : 0;
  }

  template <class T>
  void Fire() {
    static_assert(std::is_default_constructible_v<T>,
                  "SignalBus: Fire<T>() needs a default-constructible record");
    const T record{};
    Fire(record);
  }

  template <class T>
  void Fire(const T& record) {
    detail::SignalDeclaration& d = Declared<T>("fire");
    if (tap_.seen) [[unlikely]]
      tap_.seen(tap_.context, typeid(T), &record);
    d.Fire(&record);
  }

  template <class T, class O, class Method>
  void Subscribe(O* subscriber, Method method) {
    detail::SignalDeclaration& d = Declared<T>("subscribe to");
    if (!subscriber) ThrowNullSubscriber(d.Name());
    detail::Handler handler = detail::MemberHandler<T>(subscriber, method);
    if (d.Contains(handler)) ThrowAlreadySubscribed(d.Name());
    d.Add(std::move(handler));
  }

  template <class T, class O, class Method>
  void Unsubscribe(O* subscriber, Method method) {
    detail::SignalDeclaration& d = Declared<T>("unsubscribe from");
    if (!subscriber || !d.Remove(detail::MemberHandler<T>(subscriber, method))) ThrowNotSubscribed(d.Name());
  }

  template <class T, class O, class Method>
  bool TryUnsubscribe(O* subscriber, Method method) {
    detail::SignalDeclaration* d = Find(detail::SignalTypeId<T>());
    return d && subscriber && d->Remove(detail::MemberHandler<T>(subscriber, method));
  }

  // The same three with the method named at compile time, Subscribe<T, &Class::Method>(object): a
  // fire then calls the method directly instead of through a member pointer. The handler is the
  // same (object, method) either way, so either form unsubscribes the other.
  template <class T, auto Method, class O>
  void Subscribe(O* subscriber) {
    detail::SignalDeclaration& d = Declared<T>("subscribe to");
    if (!subscriber) ThrowNullSubscriber(d.Name());
    detail::Handler handler = detail::KnownMemberHandler<T, Method>(subscriber);
    if (d.Contains(handler)) ThrowAlreadySubscribed(d.Name());
    d.Add(std::move(handler));
  }

  template <class T, auto Method, class O>
  void Unsubscribe(O* subscriber) {
    Unsubscribe<T>(subscriber, Method);
  }

  template <class T, auto Method, class O>
  bool TryUnsubscribe(O* subscriber) {
    return TryUnsubscribe<T>(subscriber, Method);
  }

  // `fn` is callable with `const T&` or with nothing.
  template <class T, class F>
  [[nodiscard]] SignalConnection Connect(F&& fn) {
    detail::SignalDeclaration& d = Declared<T>("connect to");
    const std::uint64_t id = d.Add(detail::LambdaHandler<T>(std::forward<F>(fn)));
    return SignalConnection(d.weak_from_this(), id);
  }

 private:
  void Declare(std::size_t typeId, const std::string& name, SubscriberPolicy policy);

  detail::SignalDeclaration* Find(std::size_t typeId) const {
    for (const SignalBus* bus = this; bus; bus = bus->parent_)
      if (typeId < bus->declarations_.size())
        if (detail::SignalDeclaration* d = bus->declarations_[typeId].get()) return d;
    return nullptr;
  }

  template <class T>
  detail::SignalDeclaration& Declared(const char* action) {
    if (detail::SignalDeclaration* d = Find(detail::SignalTypeId<T>())) return *d;
    ThrowUndeclared(TypeName<T>(), action);
  }

  [[noreturn]] static void ThrowUndeclared(const std::string& name, const char* action);
  [[noreturn]] static void ThrowNotSubscribed(const std::string& name);
  [[noreturn]] static void ThrowAlreadySubscribed(const std::string& name);
  [[noreturn]] static void ThrowNullSubscriber(const std::string& name);

  static inline SignalTap tap_;

  SignalBus* parent_;
  int children_ = 0;
  // Indexed by SignalTypeId; shared so that connection tokens can tell when a declaration is gone.
  std::vector<std::shared_ptr<detail::SignalDeclaration>> declarations_;
};

}  // namespace engine::signals
