#pragma once
// Qorvex::PathCreator::CallbackList<Args...>: the followers' events. Listeners are added with Add,
// which returns a token, and removed with Remove(token); Invoke calls every listener in the order
// they were added.
//
// Contract
// - Re-entry follows engine::CallbackList: a listener removed during an invoke is not called later
//   in that invoke (its closure lives until the invoke ends, so it may remove itself and go on); one
//   added during an invoke is first called by the next one. Removing an unknown or already removed
//   token does nothing.
// - Invoke allocates nothing; Add may grow the list. Main thread only.
#include <cstdint>

#include "engine/core/CallbackList.h"

namespace Qorvex::PathCreator {

template <class... Args>
class CallbackList : public engine::CallbackList<void(Args...)> {
 public:
  using Token = engine::CallbackId;
  using Callback = typename engine::CallbackList<void(Args...)>::Callback;
};

}  // namespace Qorvex::PathCreator
