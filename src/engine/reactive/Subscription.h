#pragma once
// engine::reactive::Subscription: the RAII handle of a subscription (to a subject, a property, a
// broker, a timer). While it lives the subscriber is called; destroying it, assigning over it or
// calling Dispose() ends it (safe during a delivery: the subscriber is not called again). A
// default-made Subscription is empty.
//
// Handing it over instead of keeping it:
// - `std::move(sub).AddTo(owner)`: ends when the owner (a component or a game object) is destroyed,
//   through the object's destroy watch (no per-frame polling);
// - `std::move(sub).AddTo(composite)`: ends with the CompositeDisposable.
// Either way it also ends when its source ends it (a completed stream, a one-shot timer that fired).
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/reactive/IDisposable.h"
#include "engine/reactive/detail/SubscriptionState.h"

namespace engine::reactive {

class CompositeDisposable;

class Subscription final : public IDisposable {
 public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<detail::SubscriptionState> state) : state_(std::move(state)) {}
  // A subscription whose Dispose runs `onDispose` once (for sources written outside this room).
  static Subscription FromAction(std::function<void()> onDispose);

  ~Subscription() override { Dispose(); }
  Subscription(Subscription&& other) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  void Dispose() override;
  // Neither disposed nor ended by its source.
  bool IsActive() const { return state_ && !state_->Ended(); }

  void AddTo(Object& owner) &&;
  void AddTo(CompositeDisposable& composite) &&;

 private:
  std::shared_ptr<detail::SubscriptionState> state_;
};

}  // namespace engine::reactive
