#pragma once
// engine::ui::EventList<Args...>: a list of callbacks that UI elements raise (button clicks,
// visibility changes, gestures). Add returns an id to remove the callback with.
// While the list is being raised, callbacks added wait for the next raise and callbacks removed
// are not called any more, so a callback may remove itself or others; raising allocates nothing.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

using ListenerId = int;

template <class... Args>
class EventList {
 public:
  ListenerId Add(std::function<void(Args...)> callback) {
    entries_.push_back({nextId_, std::move(callback)});
    return nextId_++;
  }
  // False when no such callback is in the list (removing twice is harmless).
  bool Remove(ListenerId id) {
    for (auto& e : entries_)
      if (e.id == id && e.callback) {
        e.callback = nullptr;
        ++removed_;
        Compact();
        return true;
      }
    return false;
  }
  void Clear() {
    for (auto& e : entries_) e.callback = nullptr;
    removed_ = entries_.size();
    Compact();
  }
  std::size_t Count() const { return entries_.size() - removed_; }

  void Invoke(Args... args) {
    ++depth_;
    const std::size_t n = entries_.size();  // those added now wait for the next raise
    for (std::size_t i = 0; i < n; ++i)
      if (entries_[i].callback) entries_[i].callback(args...);
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    ListenerId id;
    std::function<void(Args...)> callback;
  };
  void Compact() {
    if (depth_ > 0 || removed_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.callback; });
    removed_ = 0;
  }

  std::vector<Entry> entries_;
  ListenerId nextId_ = 1;
  std::size_t removed_ = 0;
  int depth_ = 0;
};

}  // namespace engine::ui
