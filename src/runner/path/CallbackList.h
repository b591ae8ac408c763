#pragma once
// Qorvex::PathCreator::CallbackList<Args...>: the followers' events. Listeners are added with Add,
// which returns a token, and removed with Remove(token); Invoke calls every listener in the order
// they were added.
//
// Contract
// - A listener removed during an invoke is not called later in that invoke; one added during an
//   invoke is first called by the next one. Removing an unknown or already removed token does
//   nothing, so a listener may remove itself from inside its own call.
// - Invoke allocates nothing; Add may grow the list. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Qorvex::PathCreator {

template <class... Args>
class CallbackList {
 public:
  using Token = std::uint32_t;
  using Callback = std::function<void(Args...)>;

  Token Add(Callback callback) {
    const Token token = nextToken_++;
    // Never grow the list being walked: the listener running now lives in it.
    (invokeDepth_ > 0 ? pending_ : entries_).push_back({token, std::move(callback)});
    return token;
  }

  void Remove(Token token) {
    std::erase_if(pending_, [token](const Entry& e) { return e.token == token; });
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].token != token || !entries_[i].callback) continue;
      if (invokeDepth_ > 0) {
        // The list is being walked: empty the slot now, compact once the walk is over.
        entries_[i].callback = nullptr;
        hasHoles_ = true;
      } else {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return;
    }
  }

  void Clear() {
    pending_.clear();
    if (invokeDepth_ > 0) {
      for (Entry& e : entries_) e.callback = nullptr;
      hasHoles_ = true;
    } else {
      entries_.clear();
    }
  }

  bool Empty() const {
    for (const Entry& e : entries_)
      if (e.callback) return false;
    return pending_.empty();
  }

  void Invoke(Args... args) {
    // A listener that throws still leaves the list settled.
    struct Walk {
      CallbackList& list;
      explicit Walk(CallbackList& l) : list(l) { ++list.invokeDepth_; }
      ~Walk() {
        if (--list.invokeDepth_ == 0) list.Settle();
      }
    } walk(*this);
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].callback) entries_[i].callback(args...);
  }

 private:
  struct Entry {
    Token token;
    Callback callback;
  };

  void Settle() {
    if (hasHoles_) std::erase_if(entries_, [](const Entry& e) { return !e.callback; });
    hasHoles_ = false;
    for (Entry& e : pending_) entries_.push_back(std::move(e));
    pending_.clear();
  }

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;  // added during an invoke
  Token nextToken_ = 1;
  int invokeDepth_ = 0;
  bool hasHoles_ = false;
};

}  // namespace Qorvex::PathCreator
