#pragma once
// engine::BehaviourList: the behaviours that take part in the per-frame steps, in creation order.
// Walking it is the hot path of every frame, so it is a flat array of pointers. Changes made
// while it is walked never move entries: a removal leaves a hole, an addition waits in a side
// list; Settle() applies both between steps (and keeps the order by creation sequence).
// The World keeps one list per step (Update, LateUpdate, FixedUpdate); a behaviour is in each list
// whose step its type overrides, and `lane` says which of the behaviour's list slots this list uses.
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

class BehaviourList {
 public:
  enum Lane : int { kUpdate, kLateUpdate, kFixedUpdate, kLaneCount };
  explicit BehaviourList(Lane lane) : lane_(lane) {}

  void Add(Behaviour& b);
  void Remove(Behaviour& b);
  // Fills holes and merges pending additions. Cheap when nothing changed.
  void Settle();

  // Entries may be nullptr (removed during the current walk).
  Behaviour* const* begin() const { return entries_.data(); }
  Behaviour* const* end() const { return entries_.data() + entries_.size(); }
  std::size_t Size() const { return entries_.size(); }
  std::size_t Live() const { return entries_.size() - holes_ + pending_.size(); }

 private:
  std::vector<Behaviour*> entries_;
  std::vector<Behaviour*> pending_;
  std::vector<Behaviour*> scratch_;
  std::size_t holes_ = 0;
  Lane lane_;
};

}  // namespace engine
