#pragma once
// engine::Listening: one callback added to a callback list that a scene object owns (a component's
// CallbackList or EventList, a path follower's events), and taken out again when the token is reset,
// listens anew, or is destroyed, so an OnDisable is one Reset(). The list goes with its owner: once
// the owner is destroyed the token only forgets the callback, it never touches the list.
//   token.Listen(sensor, sensor.onCloseCallUpdate, [this] { ... });
// A world module's list has no owner object: the module outlives every object of its world, so
// Listen(list, callback) listens to it without one.
//   token.Listen(GetWorld().Module<engine::ui::GameEvents>().Listeners(), [this](auto& m) { ... });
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
  // A moved token takes the callback along (tokens can live in a vector); the source is reset.
  Listening(Listening&& other) noexcept { Take(other); }
  Listening& operator=(Listening&& other) noexcept {
    if (this != &other) {
      Reset();
      Take(other);
    }
    return *this;
  }

  template <class List, class F>
  void Listen(const Object& owner, List& list, F&& callback) {
    Attach(list, std::forward<F>(callback));
    owner_ = owner.GetHandle();
  }
  // A list that outlives every object (a world module's).
  template <class List, class F>
  void Listen(List& list, F&& callback) {
    Attach(list, std::forward<F>(callback));
    ownerless_ = true;
  }

  void Reset() {
    if (Active()) remove_(list_, id_);
    list_ = nullptr;
    id_ = 0;
    owner_ = {};
    ownerless_ = false;
  }

  // Listening to a list whose owner is still there.
  bool Active() const { return list_ && (ownerless_ || Object::Alive(owner_)); }

 private:
  template <class List, class F>
  void Attach(List& list, F&& callback) {
    using Id = decltype(std::declval<List&>().Add(std::declval<F>()));
    Reset();
    id_ = static_cast<long long>(list.Add(std::forward<F>(callback)));
    list_ = &list;
    remove_ = [](void* l, long long id) { static_cast<List*>(l)->Remove(static_cast<Id>(id)); };
  }

  void Take(Listening& other) {
    owner_ = std::exchange(other.owner_, {});
    ownerless_ = std::exchange(other.ownerless_, false);
    list_ = std::exchange(other.list_, nullptr);
    id_ = std::exchange(other.id_, 0);
    remove_ = other.remove_;
  }

  Handle owner_;
  bool ownerless_ = false;
  void* list_ = nullptr;
  long long id_ = 0;
  void (*remove_)(void*, long long) = nullptr;
};

}  // namespace engine
