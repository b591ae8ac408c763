#include "engine/signals/detail/SignalDeclaration.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::signals::detail {

std::size_t NextSignalTypeId() {
  static std::size_t next = 0;
  return next++;
}

// Counts nested fires of this signal; the outermost one compacts what handlers removed meanwhile.
struct SignalDeclaration::FireScope {
  explicit FireScope(SignalDeclaration& d) : d(d) { ++d.fireDepth_; }
  ~FireScope() {
    if (--d.fireDepth_ == 0 && d.dirty_) d.Compact();
  }
  SignalDeclaration& d;
};

void SignalDeclaration::Fire(const void* record) {
  bool heard = false;
  {
    FireScope scope(*this);
    const std::size_t count = handlers_.size();  // handlers added by this fire wait for the next one
    for (std::size_t i = 0; i < count; ++i) {
      Handler& h = handlers_[i];
      if (!h.live) continue;
      if (h.owner && !Object::Alive(h.owner)) {
        Kill(i);
        continue;
      }
      heard = true;
      // The arguments are copies: the call may grow the vector and move `h`.
      h.thunk(h.target, h.method, record);
    }
  }
  if (!heard) ReportNoSubscriber();
}

void SignalDeclaration::ReportNoSubscriber() const {
  if (policy_ != SubscriberPolicy::Required) return;
  Log::Warning("SignalBus: fired {} with no subscriber (declared as subscriber required)", name_);
}

void SignalDeclaration::Add(Handler handler) {
  handlers_.push_back(std::move(handler));
  ++live_;
}

bool SignalDeclaration::Contains(const Handler& key) const {
  return std::any_of(handlers_.begin(), handlers_.end(),
                     [&](const Handler& h) { return h.live && h.SameAs(key); });
}

bool SignalDeclaration::Remove(const Handler& key) {
  for (std::size_t i = 0; i < handlers_.size(); ++i) {
    if (handlers_[i].live && handlers_[i].SameAs(key)) {
      Kill(i);
      return true;
    }
  }
  return false;
}

bool SignalDeclaration::RemoveConnection(std::uint64_t id) {
  for (std::size_t i = 0; i < handlers_.size(); ++i) {
    if (handlers_[i].live && handlers_[i].connection == id) {
      Kill(i);
      return true;
    }
  }
  return false;
}

bool SignalDeclaration::HasConnection(std::uint64_t id) const {
  return std::any_of(handlers_.begin(), handlers_.end(),
                     [&](const Handler& h) { return h.live && h.connection == id; });
}

void SignalDeclaration::Kill(std::size_t index) {
  handlers_[index].live = false;
  --live_;
  dirty_ = true;
  // Outside a fire nothing walks the list, and no lambda of it is running: compact at once.
  if (fireDepth_ == 0) Compact();
}

void SignalDeclaration::Compact() {
  std::erase_if(handlers_, [](const Handler& h) { return !h.live; });
  dirty_ = false;
}

}  // namespace engine::signals::detail
