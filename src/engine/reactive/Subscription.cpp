/*
 * Ends or hands over the shared state behind a handle; Dispose moves the pointer out first, so the
 * handle is already empty when the dispose action runs.
 */
#include "engine/reactive/Subscription.h"

#include "engine/reactive/CompositeDisposable.h"

namespace engine::reactive {

Subscription Subscription::FromAction(std::function<void()> onDispose) {
  return Subscription(std::make_shared<detail::SubscriptionState>(std::move(onDispose)));
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  // Without this check, a self-move would end the subscription it should keep.
  if (this != &other) {
    Dispose();
    state_ = std::move(other.state_);
  }
  return *this;
}

void Subscription::Dispose() {
  if (auto state = std::move(state_)) state->Dispose();
}

void Subscription::AddTo(Object& owner) && {
  if (auto state = std::move(state_)) state->TieTo(owner.GetHandle());
}

void Subscription::AddTo(CompositeDisposable& composite) && { composite.Add(std::move(*this)); }

}  // namespace engine::reactive
