#pragma once
// The shared state of one subscription: how to undo it, and whether it has ended. Internal.
// It ends once, either by its holder (Dispose: the source forgets the subscriber) or by its source
// (Finish: a completed stream, a timer that fired, a source that went away). Ending also cancels the
// owner's destroy watch, if it was tied to one.
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace engine::reactive::detail {

class SubscriptionState : public std::enable_shared_from_this<SubscriptionState> {
 public:
  explicit SubscriptionState(std::function<void()> onDispose) : onDispose_(std::move(onDispose)) {}

  void Dispose();
  void Finish();
  bool Ended() const { return ended_; }
  // Disposed when the owner is destroyed (at once when it already is).
  void TieTo(Handle owner);

 private:
  std::function<void()> End();

  std::function<void()> onDispose_;
  Object::DestroyWatchId watch_ = 0;
  bool ended_ = false;
};

}  // namespace engine::reactive::detail
