#pragma once
// engine::reactive::CompositeDisposable: a group of subscriptions ended together, in the order they
// were added, by Dispose() or by its destruction. A subscription added after Dispose() ends at once
// (a late subscription of a torn-down owner cannot leak). Ended subscriptions are dropped as new
// ones come, so a long-lived composite does not grow with finished timers.
#include <cstddef>
#include <vector>

#include "engine/reactive/IDisposable.h"
#include "engine/reactive/Subscription.h"

namespace engine::reactive {

class CompositeDisposable final : public IDisposable {
 public:
  CompositeDisposable() = default;
  ~CompositeDisposable() override { Dispose(); }
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;

  void Add(Subscription subscription);
  void Dispose() override;
  bool IsDisposed() const { return disposed_; }
  // Subscriptions held that are still active.
  std::size_t Count() const;

 private:
  std::vector<Subscription> items_;
  bool disposed_ = false;
};

}  // namespace engine::reactive
