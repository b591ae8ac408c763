#pragma once
// engine::detail::ContactTracker: turns the pairs that touch in each physics step into enter, stay
// and exit events by comparing with the previous step. Internal to the physics room.
//
// Pairs are ordered by the creation order of their two colliders, so the events of a step come out
// in the same order on every run: all exits first (so a listener that keeps a set sees the removal
// before any addition), then enters, then stays, each in pair order.
//
// The table of pairs persists from step to step: a pair that keeps touching is found by its key
// and updated in place, and the ordered list of touching pairs changes only when a pair starts or
// ends. A pair names its colliders by pointer: the physics world forgets a collider's pairs
// (Forget) before the collider leaves, so a pair still in the table always names live colliders.
// Records of ended pairs stay readable until the next step begins, so the events of a step can be
// delivered while callbacks forget pairs. Buffers are reused: a steady step allocates nothing.
// Each collider heads a list of its own pairs threaded through the records, so forgetting a
// collider costs its own pairs, however many others touch.
#include <cstdint>
#include <vector>

#include "engine/math/Types.h"

namespace engine {
class Collider;
}

namespace engine::detail {

struct ContactPair {
  Collider* a = nullptr;  // the one created first
  Collider* b = nullptr;
  std::uint64_t seqA = 0, seqB = 0;  // their creation order, kept at hand for ordering
  bool trigger = false;
  bool forgotten = false;  // a collider of it left: no more events, not even one already due
  std::uint32_t seenStep = 0;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};  // from b towards a
  float separation = 0.0f;
  // The other pairs of a and of b (ContactTracker's per-collider lists), while `linked`.
  std::uint32_t nextA = ~std::uint32_t{0}, prevA = ~std::uint32_t{0};
  std::uint32_t nextB = ~std::uint32_t{0}, prevB = ~std::uint32_t{0};
  bool linked = false;
  bool live = false;  // in the table (touching, or entered this step)
};

enum class ContactEventKind : std::uint32_t {
  TriggerExit,
  CollisionExit,
  TriggerEnter,
  CollisionEnter,
  CollisionStay
};

struct ContactEvent {
  ContactEventKind kind;
  std::uint32_t pair;  // ContactTracker::Pair(pair)
};

class ContactTracker {
 public:
  // Room for a level's usual number of touching pairs, made up front so that the first contacts of
  // play (a character meeting its first hazards) allocate nothing.
  static constexpr std::size_t kWarmPairs = 128;
  ContactTracker();

  // Starts a step: ended pairs of the last step are released.
  void BeginStep();
  // Records a touching pair, `a` created before `b`, normal from b towards a. A pair may be
  // reported several times in a step (several contact points or manifolds): the deepest is kept.
  void Touch(Collider& a, Collider& b, std::uint64_t seqA, std::uint64_t seqB, bool trigger,
             const Vector3& point, const Vector3& normal, float separation);
  // The step's events against the last step (see above).
  const std::vector<ContactEvent>& EndStep();
  const ContactPair& Pair(std::uint32_t index) const { return pairs_[index]; }
  // Ends every pair of a collider at once, without events (it was disabled or destroyed). Safe
  // while the events of a step are being delivered: the collider's pairs read as forgotten, exits
  // of this step included.
  void Forget(const Collider& collider);

  std::size_t PairCount() const { return touching_.size() - forgottenTouching_; }

 private:
  static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};

  static bool Before(const ContactPair& x, const ContactPair& y);
  static std::size_t Hash(const Collider* a, const Collider* b, bool trigger);
  std::uint32_t Find(const Collider* a, const Collider* b, bool trigger) const;
  void Insert(std::uint32_t pair);
  void Erase(std::uint32_t pair);
  void Grow();
  std::uint32_t NewPair();
  void End(std::uint32_t pair);
  void MergeEntered();
  void Link(std::uint32_t pair);
  void Unlink(std::uint32_t pair);
  // The first pair of each collider that has any: an open-addressed table of its own, so that
  // colliders carry nothing of any one tracker.
  struct HeadSlot {
    const Collider* collider = nullptr;
    std::uint32_t head = ~std::uint32_t{0};
  };
  static std::size_t HashOf(const Collider* c);
  std::size_t HeadPlace(const Collider* c) const;
  std::uint32_t HeadOf(const Collider& c) const;
  void SetHead(const Collider& c, std::uint32_t head);
  std::uint32_t& NextOf(std::uint32_t pair, const Collider& c) {
    return pairs_[pair].a == &c ? pairs_[pair].nextA : pairs_[pair].nextB;
  }
  std::uint32_t& PrevOf(std::uint32_t pair, const Collider& c) {
    return pairs_[pair].a == &c ? pairs_[pair].prevA : pairs_[pair].prevB;
  }

  std::vector<ContactPair> pairs_;       // records, addressed by index
  std::vector<std::uint32_t> free_;      // records to reuse
  std::vector<std::uint32_t> released_;  // ended this step (exits, forgotten): free from the next one
  std::vector<std::uint32_t> slots_;     // open-addressed table of live records (kEmpty: none)
  std::vector<std::uint32_t> touching_;  // live records in pair order
  std::vector<std::uint32_t> entered_;   // new this step, in the order they were seen
  std::vector<ContactEvent> events_;
  std::vector<HeadSlot> heads_;
  std::size_t headCount_ = 0;
  std::uint32_t step_ = 0;
  std::size_t forgottenTouching_ = 0;  // forgotten pairs still listed in touching_ (dropped next step)
};

}  // namespace engine::detail
