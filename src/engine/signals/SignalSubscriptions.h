#pragma once
// engine::signals::SignalSubscriptions: the signal subscriptions one owner holds, ended together.
// A component subscribes in OnEnable through the set and ends them all with one Clear() in
// OnDisable; whatever is still held ends when the set (a member of the component) is destroyed, so
// a subscription cannot outlive its owner and no subscribe has to be paired by hand with its
// unsubscribe:
//
//   void OnEnable() override {
//     signals_.Subscribe<LevelStartSignal, &Me::LevelStarted>(*bus, this);
//     signals_.Subscribe<LevelFailSignal, &Me::LevelFailed>(*bus, this);
//   }
//   void OnDisable() override { signals_.Clear(); }
//
// Subscribe raises what SignalBus::Subscribe raises (undeclared signal, subscribed twice); Clear
// ends the subscriptions newest first and ignores those already gone. Needs: every bus used
// outlives the set's subscriptions to it (as with SignalBus::Unsubscribe). Main thread only.
#include <cstddef>
#include <vector>

#include "engine/signals/SignalBus.h"

namespace engine::signals {

class SignalSubscriptions {
 public:
  SignalSubscriptions() = default;
  ~SignalSubscriptions() { Clear(); }
  SignalSubscriptions(const SignalSubscriptions&) = delete;
  SignalSubscriptions& operator=(const SignalSubscriptions&) = delete;

  template <class T, auto Method, class O>
  void Subscribe(SignalBus& bus, O* owner) {
    bus.Subscribe<T, Method>(owner);
    held_.push_back(
        {&bus, owner, [](SignalBus& b, void* o) { b.TryUnsubscribe<T, Method>(static_cast<O*>(o)); }});
  }

  void Clear() {
    // Taken out first: an unsubscribe may run code that subscribes again.
    std::vector<Held> ending;
    ending.swap(held_);
    for (auto it = ending.rbegin(); it != ending.rend(); ++it) it->end(*it->bus, it->owner);
    // The storage is kept for the next OnEnable, so a behaviour switched off and on again (a view
    // shown and hidden) subscribes without allocating.
    ending.clear();
    if (held_.empty()) held_.swap(ending);
  }

  std::size_t Count() const { return held_.size(); }

 private:
  struct Held {
    SignalBus* bus;
    void* owner;
    void (*end)(SignalBus&, void*);
  };
  std::vector<Held> held_;
};

}  // namespace engine::signals
