#include "engine/reactive/CompositeDisposable.h"

#include <algorithm>

namespace engine::reactive {

void CompositeDisposable::Add(Subscription subscription) {
  if (disposed_) {
    subscription.Dispose();
    return;
  }
  std::erase_if(items_, [](const Subscription& s) { return !s.IsActive(); });
  items_.push_back(std::move(subscription));
}

void CompositeDisposable::Dispose() {
  disposed_ = true;
  // Moved out first: a disposal may add to (and so end at once in) this composite.
  std::vector<Subscription> items = std::move(items_);
  items_.clear();
  for (Subscription& s : items) s.Dispose();
}

std::size_t CompositeDisposable::Count() const {
  return static_cast<std::size_t>(
      std::count_if(items_.begin(), items_.end(), [](const Subscription& s) { return s.IsActive(); }));
}

}  // namespace engine::reactive
