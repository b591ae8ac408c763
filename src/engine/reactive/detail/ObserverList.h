#pragma once
// The subscribers of one subject, property or broker channel, and their synchronous delivery.
// Internal to the reactive room.
//
// Delivery walks the list by index, so a subscriber may subscribe, dispose or deliver again while it
// runs: a delivery reaches only the subscribers present when it started; a disposed subscriber is
// only marked dead during a delivery (and never called again), and the list is compacted when the
// outermost delivery ends. Slots are heap-held so a running function object never moves.
// The list is shared: subscriptions hold it weakly (disposing after the source is gone does
// nothing), and a delivery holds it strongly (a subscriber may destroy the source's owner).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/reactive/Observer.h"
#include "engine/reactive/Subscription.h"
#include "engine/reactive/detail/SubscriptionState.h"

namespace engine::reactive::detail {

template <class T>
class ObserverList : public std::enable_shared_from_this<ObserverList<T>> {
 public:
  ~ObserverList() {
    for (auto& slot : slots_)
      if (auto state = slot->state.lock(); state && slot->live) state->Finish();
  }

  // `id`, when given, receives the new subscriber's id (for NextTo).
  Subscription Add(Observer<T> observer, std::uint64_t* id = nullptr) {
    if (completed_) {
      if (observer.onCompleted) observer.onCompleted();
      return {};
    }
    const std::uint64_t newId = ++lastId_;
    auto state = std::make_shared<SubscriptionState>([list = this->weak_from_this(), newId] {
      if (auto l = list.lock()) l->Remove(newId);
    });
    slots_.push_back(std::make_unique<Slot>(Slot{std::move(observer), state, newId, true}));
    ++live_;
    if (id) *id = newId;
    return Subscription(std::move(state));
  }

  void Next(const T& value) {
    auto keep = this->shared_from_this();
    DeliveryScope scope(*this);
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Slot* slot = slots_[i].get();
      if (slot->live && slot->observer.onNext) slot->observer.onNext(value);
    }
  }

  // Delivers to one subscriber only (a property's current value on subscription).
  void NextTo(std::uint64_t id, const T& value) {
    auto keep = this->shared_from_this();
    DeliveryScope scope(*this);
    for (std::size_t i = slots_.size(); i-- > 0;) {
      Slot* slot = slots_[i].get();
      if (slot->id != id) continue;
      if (slot->live && slot->observer.onNext) slot->observer.onNext(value);
      return;
    }
  }

  // Ends every subscription and tells each subscriber; later subscribers are told at once.
  void Complete() {
    if (completed_) return;
    completed_ = true;
    auto keep = this->shared_from_this();
    DeliveryScope scope(*this);
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Slot* slot = slots_[i].get();
      if (!slot->live) continue;
      Kill(*slot);
      if (auto state = slot->state.lock()) state->Finish();
      if (slot->observer.onCompleted) slot->observer.onCompleted();
    }
  }

  std::size_t Count() const { return live_; }
  bool Completed() const { return completed_; }

 private:
  struct Slot {
    Observer<T> observer;
    std::weak_ptr<SubscriptionState> state;
    std::uint64_t id;
    bool live;
  };

  struct DeliveryScope {
    explicit DeliveryScope(ObserverList& l) : list(l) { ++list.depth_; }
    ~DeliveryScope() {
      if (--list.depth_ == 0 && list.dirty_) list.Compact();
    }
    ObserverList& list;
  };

  void Remove(std::uint64_t id) {
    for (auto& slot : slots_) {
      if (slot->id != id || !slot->live) continue;
      Kill(*slot);
      if (depth_ == 0) Compact();
      return;
    }
  }

  void Kill(Slot& slot) {
    slot.live = false;
    --live_;
    dirty_ = true;
  }

  void Compact() {
    std::erase_if(slots_, [](const std::unique_ptr<Slot>& s) { return !s->live; });
    dirty_ = false;
  }

  std::vector<std::unique_ptr<Slot>> slots_;
  std::size_t live_ = 0;
  std::uint64_t lastId_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
  bool completed_ = false;
};

}  // namespace engine::reactive::detail
