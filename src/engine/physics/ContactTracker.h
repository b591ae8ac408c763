#pragma once
// engine::detail::ContactTracker: turns the pairs that touch in each physics step into enter, stay
// and exit events by comparing with the previous step. Internal to the physics room.
//
// Pairs are keyed by the creation order of their two colliders, so the events of a step come out in
// the same order on every run: all exits first (so a listener that keeps a set sees the removal
// before any addition), then enters, then stays, each in pair order. Buffers are reused: a steady
// step allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Types.h"

namespace engine::detail {

struct ContactPair {
  std::uint64_t seqA = 0, seqB = 0;  // seqA < seqB
  Handle a, b;
  std::uint32_t regA = 0, regB = 0;  // the colliders' registration at the time: a re-enabled collider is new
  bool trigger = false;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};  // from b towards a
  float separation = 0.0f;

  bool SameKey(const ContactPair& o) const {
    return seqA == o.seqA && seqB == o.seqB && regA == o.regA && regB == o.regB && trigger == o.trigger;
  }
};

enum class ContactEventKind { TriggerExit, CollisionExit, TriggerEnter, CollisionEnter, CollisionStay };

struct ContactEvent {
  ContactEventKind kind;
  ContactPair pair;
};

class ContactTracker {
 public:
  void BeginStep() { current_.clear(); }
  // Records a touching pair; a pair may be reported several times (from several contact points or
  // manifolds), the deepest point is kept.
  // The new pair is filled in place.
  ContactPair& Touch() { return current_.emplace_back(); }
  // Diffs this step's pairs against the last step's and returns the step's events.
  const std::vector<ContactEvent>& EndStep();
  // Ends every pair of a collider at once, without events (it was disabled or destroyed).
  void Forget(Handle collider);

  std::size_t PairCount() const { return previous_.size(); }

 private:
  // What a pair sorts by, small so that sorting moves little: the pair's key, then its depth (the
  // deepest first), and where the pair is.
  struct SortKey {
    std::uint64_t seqA, seqB;
    std::uint64_t regs;  // regA, then regB
    float separation;
    std::uint32_t index;
    bool trigger;
  };
  // This step's pairs in key order, one per key, into sorted_.
  void SortAndMerge();
  void Emit(ContactEventKind kind, const ContactPair& pair) { events_.push_back({kind, pair}); }

  std::vector<ContactPair> previous_;  // in key order
  std::vector<ContactPair> current_;   // as reported
  std::vector<ContactPair> sorted_;
  std::vector<SortKey> keys_;
  std::vector<ContactEvent> events_;
};

}  // namespace engine::detail
