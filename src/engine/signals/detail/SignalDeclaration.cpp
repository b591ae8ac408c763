/*
 * Maintains the handler list of one signal. Handlers come in through Add and go out through Kill,
 * and both refresh sole_, the shortcut that lets Fire skip the list. Kill swaps in the Dropped
 * thunk and erases the entry at once only when no fire is walking the list; otherwise the
 * outermost FireScope compacts it later.
 */
#include "engine/signals/detail/SignalDeclaration.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine::signals::detail {

std::size_t NextSignalTypeId() {
  static std::size_t next = 0;
  return next++;
}

SignalDeclaration::~SignalDeclaration() {
  // The watched objects may outlive this declaration, so their watches are cancelled here.
  for (Handler& h : handlers_) Object::CancelDestroyWatch(h.watch);
}

void SignalDeclaration::ReportNoSubscriber() const {
  if (policy_ != SubscriberPolicy::Required) return;
  Log::Warning("SignalBus: fired {} with no subscriber (declared as subscriber required)", name_);
}

std::uint64_t SignalDeclaration::Add(Handler handler) {
  if (handler.owner && !Object::Alive(handler.owner)) return 0;
  // Ids start at 1, which leaves 0 free to mean no handler.
  handler.id = ++lastId_;
  if (handler.owner) {
    handler.watch = Object::WatchDestroy(handler.owner, [declaration = weak_from_this(), id = handler.id] {
      if (auto d = declaration.lock()) d->RemoveId(id);
    });
  }
  handlers_.push_back(std::move(handler));
  ++live_;
  NoteShape();
  return lastId_;
}

bool SignalDeclaration::Contains(const Handler& key) const {
  return std::any_of(handlers_.begin(), handlers_.end(),
                     [&](const Handler& h) { return h.Live() && h.SameAs(key); });
}

bool SignalDeclaration::Remove(const Handler& key) {
  for (std::size_t i = 0; i < handlers_.size(); ++i) {
    if (handlers_[i].Live() && handlers_[i].SameAs(key)) {
      Kill(i);
      return true;
    }
  }
  return false;
}

bool SignalDeclaration::RemoveId(std::uint64_t id) {
  for (std::size_t i = 0; i < handlers_.size(); ++i) {
    if (handlers_[i].Live() && handlers_[i].id == id) {
      Kill(i);
      return true;
    }
  }
  return false;
}

bool SignalDeclaration::HasId(std::uint64_t id) const {
  return std::any_of(handlers_.begin(), handlers_.end(),
                     [&](const Handler& h) { return h.Live() && h.id == id; });
}

void SignalDeclaration::Kill(std::size_t index) {
  Handler& h = handlers_[index];
  h.thunk = &Handler::Dropped;
  Object::CancelDestroyWatch(std::exchange(h.watch, 0));
  --live_;
  dirty_ = true;
  NoteShape();
  // Outside a fire nothing walks the list, and no lambda of it is running: compact at once.
  if (fireDepth_ == 0) Compact();
}

void SignalDeclaration::NoteShape() {
  sole_ = {};
  // A lambda is excluded because the shortcut opens no fire scope: one that removed itself would
  // be compacted at once and its function object freed while running. When one of two handlers is
  // dropped during a fire, the size is 2 and live_ is 1, so sole_ stays empty until Compact.
  if (handlers_.size() != 1 || live_ != 1 || handlers_.front().callable) return;
  const Handler& h = handlers_.front();
  sole_ = {h.thunk, h.target, h.method};
}

void SignalDeclaration::Compact() {
  std::erase_if(handlers_, [](const Handler& h) { return !h.Live(); });
  dirty_ = false;
  NoteShape();
}

}  // namespace engine::signals::detail
