/*
 * Builds derived streams by wrapping subscribe functions: each operator captures its source's
 * function and returns an Observable whose own function, when run, subscribes upstream with an
 * observer that filters, converts or counts before calling the downstream one. Subscribing to the
 * last link therefore runs the functions back to the root, while values travel the other way.
 * Where and Select hand back the upstream subscription itself; Take needs shared state, because it
 * must end that subscription from inside a delivery.
 */
#pragma once
// engine::reactive::Observable<T>: an observable made from a subscribe function; what the
// operators of IObservable (Where, Select, Take, First) and the message broker return.
#include <memory>
#include <utility>

#include "engine/reactive/IObservable.h"

namespace engine::reactive {

template <class T>
class Observable final : public IObservable<T> {
 public:
  using SubscribeFn = typename IObservable<T>::SubscribeFn;
  explicit Observable(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}

  [[nodiscard]] Subscription SubscribeObserver(Observer<T> observer) override {
    return subscribe_(std::move(observer));
  }

 protected:
  SubscribeFn AsSource() override { return subscribe_; }

 private:
  SubscribeFn subscribe_;
};

// ---- operators

template <class T>
Observable<T> IObservable<T>::Where(std::function<bool(const T&)> predicate) {
  return Observable<T>([source = AsSource(), predicate = std::move(predicate)](Observer<T> down) {
    return source(Observer<T>{[next = std::move(down.onNext), predicate](const T& value) {
                                if (predicate(value) && next) next(value);
                              },
                              std::move(down.onCompleted)});
  });
}

template <class T>
template <class F>
Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> IObservable<T>::Select(F selector) {
  using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
  // Both lambdas are mutable so that a selector with a non-const call operator compiles; each
  // subscription starts from its own copy of the selector.
  return Observable<U>([source = AsSource(), selector = std::move(selector)](Observer<U> down) mutable {
    return source(Observer<T>{[next = std::move(down.onNext), selector](const T& value) mutable {
                                if (next) next(selector(value));
                              },
                              std::move(down.onCompleted)});
  });
}

template <class T>
Observable<T> IObservable<T>::Take(int count) {
  return Observable<T>([source = AsSource(), count](Observer<T> down) -> Subscription {
    if (count <= 0) {
      if (down.onCompleted) down.onCompleted();
      return {};
    }
    struct State {
      int left;
      Observer<T> down;
      Subscription upstream;
      // Weak because the outer state's dispose action already holds this State; a strong pointer
      // would close a cycle.
      std::weak_ptr<detail::SubscriptionState> outer;  // what the subscriber holds
      bool done = false;

      void End() {
        upstream.Dispose();
        if (auto o = outer.lock()) o->Finish();
        if (down.onCompleted) down.onCompleted();
      }
    };
    auto state = std::make_shared<State>(State{count, std::move(down), {}, {}, false});
    Subscription upstream = source(Observer<T>{[state](const T& value) {
                                                 if (state->done) return;
                                                 // With count 2, the first value leaves 1 and passes
                                                 // through; the second reaches 0 and is the last.
                                                 const bool last = --state->left == 0;
                                                 // Set before onNext, so a value published again from
                                                 // inside the last onNext is dropped instead of
                                                 // counting below zero.
                                                 if (last) state->done = true;
                                                 if (state->down.onNext) state->down.onNext(value);
                                                 if (last) state->End();
                                               },
                                               [state] {
                                                 if (!std::exchange(state->done, true)) state->End();
                                               }});
    // A source that delivers on subscription (a property) may have taken everything already.
    if (state->done) return {};
    // Until here End finds an empty upstream and disposes nothing; on the early return above, the
    // local handle's destructor ends the source subscription instead.
    state->upstream = std::move(upstream);
    auto outer = std::make_shared<detail::SubscriptionState>([state] {
      state->done = true;
      state->upstream.Dispose();
    });
    state->outer = outer;
    return Subscription(std::move(outer));
  });
}

}  // namespace engine::reactive
