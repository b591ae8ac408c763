#pragma once
// engine::reactive::Subject<T>: an observable that its owner feeds: OnNext(value) delivers to every
// current subscriber before it returns; OnCompleted() tells them the stream ended and ends their
// subscriptions (a later subscriber is told at once). Destroying a subject ends its subscriptions
// without telling anybody. Reentrancy rules: detail/ObserverList.h.
#include <cstddef>
#include <memory>

#include "engine/reactive/IObservable.h"
#include "engine/reactive/detail/ObserverList.h"

namespace engine::reactive {

template <class T>
class Subject final : public IObservable<T> {
 public:
  Subject() : list_(std::make_shared<detail::ObserverList<T>>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) { list_->Next(value); }
  void OnCompleted() { list_->Complete(); }

  bool HasObservers() const { return list_->Count() > 0; }
  std::size_t ObserverCount() const { return list_->Count(); }

  [[nodiscard]] Subscription SubscribeObserver(Observer<T> observer) override {
    return list_->Add(std::move(observer));
  }

 private:
  std::shared_ptr<detail::ObserverList<T>> list_;
};

}  // namespace engine::reactive
