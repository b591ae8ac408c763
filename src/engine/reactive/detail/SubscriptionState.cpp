/*
 * Ends a subscription once, from either side: Dispose runs the undo action, Finish drops it unrun,
 * and both cancel the destroy watch through End.
 */
#include "engine/reactive/detail/SubscriptionState.h"

#include <utility>

namespace engine::reactive::detail {

std::function<void()> SubscriptionState::End() {
  ended_ = true;
  Object::CancelDestroyWatch(std::exchange(watch_, 0));
  return std::exchange(onDispose_, nullptr);
}

void SubscriptionState::Dispose() {
  if (ended_) return;
  // Cancelling the watch may drop the last other reference to this state.
  auto self = shared_from_this();
  if (auto undo = End()) undo();
}

void SubscriptionState::Finish() {
  if (ended_) return;
  auto self = shared_from_this();
  End();
}

void SubscriptionState::TieTo(Handle owner) {
  if (ended_) return;
  Object::CancelDestroyWatch(watch_);
  watch_ = 0;
  const Object::DestroyWatchId id =
      Object::WatchDestroy(owner, [self = shared_from_this()] { self->Dispose(); });
  // If the callback already ran inside WatchDestroy, the state has ended and the id must not be
  // kept.
  if (!ended_) watch_ = id;
}

}  // namespace engine::reactive::detail
