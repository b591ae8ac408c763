#pragma once
// engine::reactive::ReactiveProperty<T>: an observable value.
// - Subscribing delivers the current value at once, inside Subscribe, and then every change
//   (as common reactive libraries do: a subscriber never has to read the value separately).
// - SetValue notifies only when the value changes (for types with ==); SetValueAndForceNotify
//   always notifies.
// - A subscriber that sets the value during a notification starts a nested notification; the rest
//   of the outer one then sees the newest value (every subscriber ends up holding the current one).
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/reactive/IObservable.h"
#include "engine/reactive/detail/ObserverList.h"

namespace engine::reactive {

template <class T>
class ReactiveProperty final : public IObservable<T> {
 public:
  ReactiveProperty() : ReactiveProperty(T{}) {}
  explicit ReactiveProperty(T initial)
      : value_(std::move(initial)), list_(std::make_shared<detail::ObserverList<T>>()) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;

  const T& Value() const { return value_; }

  void SetValue(T value) {
    if constexpr (std::equality_comparable<T>) {
      if (value == value_) return;
    }
    SetValueAndForceNotify(std::move(value));
  }

  void SetValueAndForceNotify(T value) {
    value_ = std::move(value);
    list_->Next(value_);
  }

  std::size_t ObserverCount() const { return list_->Count(); }

  [[nodiscard]] Subscription SubscribeObserver(Observer<T> observer) override {
    std::uint64_t id = 0;
    Subscription subscription = list_->Add(std::move(observer), &id);
    list_->NextTo(id, value_);
    return subscription;
  }

 private:
  T value_;
  std::shared_ptr<detail::ObserverList<T>> list_;
};

}  // namespace engine::reactive
