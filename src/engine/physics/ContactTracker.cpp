/*
 * Compares the pairs touched in one step with those still held from earlier steps and turns the
 * difference into ordered events. A step runs as BeginStep, then the Touch calls, then EndStep.
 * Records stay in pairs_ and the other lists hold indices into it, with slots_ finding a record by
 * its two colliders and trigger flag. An ended record passes through released_ and free_ before it
 * is used again.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine::detail {

bool ContactTracker::Before(const ContactPair& x, const ContactPair& y) {
  if (x.seqA != y.seqA) return x.seqA < y.seqA;
  if (x.seqB != y.seqB) return x.seqB < y.seqB;
  // The same two colliders can have a solid and a trigger record at once, when the flag changed
  // between steps. The solid one then sorts first.
  return !x.trigger && y.trigger;
}

// The two addresses are mixed differently, so swapping a and b gives another key. Callers must
// pass them in creation order.
std::size_t ContactTracker::Hash(const Collider* a, const Collider* b, bool trigger) {
  // Colliders come from a pool of similar blocks: mix the addresses so that neighbours spread.
  auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(a));
  h ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(b)) * 0x9e3779b97f4a7c15ull;
  h ^= trigger ? 0x632be59bd9b4e019ull : 0;
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ull;
  h ^= h >> 32;
  return static_cast<std::size_t>(h);
}

std::uint32_t ContactTracker::Find(const Collider* a, const Collider* b, bool trigger) const {
  if (slots_.empty()) return kEmpty;
  // The table size is a power of two (64, then doubled), so masking replaces the modulo and lets
  // the probe wrap around.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Hash(a, b, trigger) & mask;; i = (i + 1) & mask) {
    const std::uint32_t at = slots_[i];
    if (at == kEmpty) return kEmpty;
    const ContactPair& p = pairs_[at];
    if (p.a == a && p.b == b && p.trigger == trigger) return at;
  }
}

// The record's key fields must be set already, and its index must not be in entered_ yet, or Grow
// would place it twice. With 64 slots the 33rd record makes the table grow, as 33 * 2 exceeds 64.
void ContactTracker::Insert(std::uint32_t pair) {
  // At most half full, so that probes stay short and always end at an empty slot.
  if ((touching_.size() + entered_.size() + 1) * 2 > slots_.size()) Grow();
  const ContactPair& p = pairs_[pair];
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Hash(p.a, p.b, p.trigger) & mask;
  while (slots_[i] != kEmpty) i = (i + 1) & mask;
  slots_[i] = pair;
}

void ContactTracker::Erase(std::uint32_t pair) {
  const ContactPair& p = pairs_[pair];
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Hash(p.a, p.b, p.trigger) & mask;
  while (slots_[i] != pair) i = (i + 1) & mask;
  // Shift later members of the probe run back, so that no lookup stops short at the hole.
  for (std::size_t j = (i + 1) & mask; slots_[j] != kEmpty; j = (j + 1) & mask) {
    const ContactPair& q = pairs_[slots_[j]];
    const std::size_t home = Hash(q.a, q.b, q.trigger) & mask;
    // An entry may fill the hole at i unless its home lies after i and up to j, going round the
    // table. With i = 5 and j = 7, home 4 moves and home 6 stays; home 62 moves too, since its
    // probe wrapped past the end.
    const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
    if (movable) {
      slots_[i] = slots_[j];
      i = j;
    }
  }
  slots_[i] = kEmpty;
}

void ContactTracker::Grow() {
  slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), kEmpty);
  const std::size_t mask = slots_.size() - 1;
  const auto place = [&](std::uint32_t pair) {
    const ContactPair& p = pairs_[pair];
    std::size_t i = Hash(p.a, p.b, p.trigger) & mask;
    while (slots_[i] != kEmpty) i = (i + 1) & mask;
    slots_[i] = pair;
  };
  for (std::uint32_t pair : touching_) place(pair);
  for (std::uint32_t pair : entered_) place(pair);
}

// Adding a record can move pairs_ in memory, so take references only after this call. A reused
// record still has its old contents, which Touch overwrites.
std::uint32_t ContactTracker::NewPair() {
  if (!free_.empty()) {
    const std::uint32_t pair = free_.back();
    free_.pop_back();
    return pair;
  }
  pairs_.emplace_back();
  return static_cast<std::uint32_t>(pairs_.size() - 1);
}

void ContactTracker::BeginStep() {
  ++step_;
  free_.insert(free_.end(), released_.begin(), released_.end());
  released_.clear();
}

void ContactTracker::Touch(Collider& a, Collider& b, std::uint64_t seqA, std::uint64_t seqB, bool trigger,
                           const Vector3& point, const Vector3& normal, float separation) {
  std::uint32_t index = Find(&a, &b, trigger);
  if (index == kEmpty) {
    index = NewPair();
    ContactPair& p = pairs_[index];
    p.a = &a;
    p.b = &b;
    p.seqA = seqA;
    p.seqB = seqB;
    p.trigger = trigger;
    p.forgotten = false;
    // step_ is at least 1 after BeginStep, so 0 means not seen yet, and the first point is not
    // measured against a leftover separation.
    p.seenStep = 0;
    Insert(index);
    entered_.push_back(index);
  }
  ContactPair& p = pairs_[index];
  // Smaller is deeper: after -0.02, a point at -0.01 is skipped and one at -0.05 replaces it.
  if (p.seenStep == step_ && separation >= p.separation) return;  // a deeper point spoke already
  p.seenStep = step_;
  p.point = point;
  p.normal = normal;
  p.separation = separation;
}

void ContactTracker::End(std::uint32_t pair) {
  // Erase hashes the record's key again, so the record must still be intact here.
  Erase(pair);
  released_.push_back(pair);
}

void ContactTracker::MergeEntered() {
  // Usually none or a few: sorted on their own, then merged into the list from its back.
  if (entered_.empty()) return;
  std::sort(entered_.begin(), entered_.end(),
            [&](std::uint32_t x, std::uint32_t y) { return Before(pairs_[x], pairs_[y]); });
  std::size_t old = touching_.size();
  std::size_t fresh = entered_.size();
  touching_.resize(old + fresh);
  // Filling from the back needs no second buffer. With 10 and 30 in the list and 20 entering, 30
  // moves to the end, 20 goes before it, and 10 is already in place.
  for (std::size_t out = old + fresh; fresh > 0;) {
    if (old > 0 && Before(pairs_[entered_[fresh - 1]], pairs_[touching_[old - 1]])) {
      touching_[--out] = touching_[--old];
    } else {
      touching_[--out] = entered_[--fresh];
    }
  }
}

const std::vector<ContactEvent>& ContactTracker::EndStep() {
  events_.clear();
  // Exits: touching in the last step, not in this one.
  std::size_t kept = 0;
  // Pairs that go on are moved down in place, which keeps their order without sorting again.
  for (std::uint32_t pair : touching_) {
    const ContactPair& p = pairs_[pair];
    if (p.seenStep == step_) {
      touching_[kept++] = pair;
      continue;
    }
    events_.push_back({p.trigger ? ContactEventKind::TriggerExit : ContactEventKind::CollisionExit, pair});
    End(pair);
  }
  touching_.resize(kept);
  // Enters, in pair order; then they join the touching list.
  MergeEntered();
  for (std::uint32_t pair : entered_)
    events_.push_back(
        {pairs_[pair].trigger ? ContactEventKind::TriggerEnter : ContactEventKind::CollisionEnter, pair});
  entered_.clear();
  // Pairs that entered in this step are in the list by now, so a solid pair gets an enter and a
  // stay in the same step. Triggers get no stay.
  for (std::uint32_t pair : touching_)
    if (!pairs_[pair].trigger) events_.push_back({ContactEventKind::CollisionStay, pair});
  return events_;
}

void ContactTracker::Forget(const Collider& collider) {
  const auto names = [&](std::uint32_t pair) {
    return pairs_[pair].a == &collider || pairs_[pair].b == &collider;
  };
  // Exits of this step have already left touching_, so their records must be marked here to stop
  // events not yet delivered.
  for (std::uint32_t pair : released_)
    if (names(pair)) pairs_[pair].forgotten = true;
  std::erase_if(touching_, [&](std::uint32_t pair) {
    if (!names(pair)) return false;
    pairs_[pair].forgotten = true;
    End(pair);
    return true;
  });
}

}  // namespace engine::detail
