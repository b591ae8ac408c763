#pragma once
// engine::reactive::IObservable<T>: a source of values delivered synchronously to its subscribers,
// in subscription order, on the main thread.
//
// Subscribe returns a Subscription (RAII: keep it, or hand it over with AddTo). The operators
// Where, Select, Take and First describe a derived stream; nothing happens until it is subscribed,
// and the chain needs its root source (a Subject, a ReactiveProperty, a broker) alive only while
// Subscribe runs, so `prop.Where(...).First().Subscribe(...)` in one expression is the usual form.
// Take(n)/First() end their subscription, and tell onCompleted, after the n-th value.
#include <functional>
#include <type_traits>

#include "engine/reactive/Observer.h"
#include "engine/reactive/Subscription.h"

namespace engine::reactive {

template <class T>
class Observable;

template <class T>
class IObservable {
 public:
  using ValueType = T;
  virtual ~IObservable() = default;

  [[nodiscard]] virtual Subscription SubscribeObserver(Observer<T> observer) = 0;

  [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> onNext,
                                       std::function<void()> onCompleted = {}) {
    return SubscribeObserver(Observer<T>{std::move(onNext), std::move(onCompleted)});
  }

  Observable<T> Where(std::function<bool(const T&)> predicate);
  template <class F>
  Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> Select(F selector);
  Observable<T> Take(int count);
  Observable<T> First() { return Take(1); }

 protected:
  using SubscribeFn = std::function<Subscription(Observer<T>)>;
  // How an operator reaches this source. The links of a chain are temporaries, so they hand out
  // their own function instead of `this`.
  virtual SubscribeFn AsSource() {
    return [this](Observer<T> o) { return SubscribeObserver(std::move(o)); };
  }
};

}  // namespace engine::reactive

#include "engine/reactive/Observable.h"
