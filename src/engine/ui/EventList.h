#pragma once
// engine::ui::EventList<Args...>: a list of callbacks that UI elements raise (button clicks,
// visibility changes, gestures). Add returns an id to remove the callback with.
// Re-entry follows engine::CallbackList: callbacks added while the list is raised wait for the next
// raise; callbacks removed are not called any more but stay alive until the raise ends, so a
// callback may remove itself or others; a list destroyed by its own callback stops the raise.
// Raising allocates nothing.
#include <cstddef>
#include <functional>
#include <utility>

#include "engine/core/CallbackList.h"

namespace engine::ui {

using ListenerId = engine::CallbackId;

template <class... Args>
class EventList {
 public:
  ListenerId Add(std::function<void(Args...)> callback) { return list_.Add(std::move(callback)); }
  // False when no such callback is in the list (removing twice is harmless).
  bool Remove(ListenerId id) { return list_.Remove(id); }
  void Clear() { list_.Clear(); }
  std::size_t Count() const { return list_.Count(); }
  void Invoke(Args... args) { list_.Invoke(args...); }

 private:
  engine::CallbackList<void(Args...)> list_;
};

}  // namespace engine::ui
