#pragma once
// engine::Listening: one callback added to a callback list that a scene object owns (a component's
// CallbackList or EventList, a path follower's events), and taken out again when the token is reset,
// listens anew, or is destroyed, so an OnDisable is one Reset(). The list goes with its owner: once
// the owner is destroyed the token only forgets the callback, it never touches the list.
//   token.Listen(sensor, sensor.onCloseCallUpdate, [this] { ... });
// `List` is anything with Add(callback) -> id and Remove(id). Main thread only, like the lists.
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class Listening {
 public:
  Listening() = default;
  ~Listening() { Reset(); }
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;

  template <class List, class F>
  void Listen(const Object& owner, List& list, F&& callback) {
    using Id = decltype(std::declval<List&>().Add(std::declval<F>()));
    Reset();
    id_ = static_cast<long long>(list.Add(std::forward<F>(callback)));
    owner_ = owner.GetHandle();
    list_ = &list;
    remove_ = [](void* l, long long id) { static_cast<List*>(l)->Remove(static_cast<Id>(id)); };
  }

  void Reset() {
    if (list_ && Object::Alive(owner_)) remove_(list_, id_);
    list_ = nullptr;
    id_ = 0;
  }

  // Listening to a list whose owner is still there.
  bool Active() const { return list_ && Object::Alive(owner_); }

 private:
  Handle owner_;
  void* list_ = nullptr;
  long long id_ = 0;
  void (*remove_)(void*, long long) = nullptr;
};

}  // namespace engine
