/*
 * Keeps a pool of pair records and turns the touches of one step into ordered events. BeginStep
 * recycles what ended, Touch finds or creates a record and stamps it with the step number, and
 * EndStep reads a missing stamp as an exit. Indices into pairs_ tie the parts together: the hash
 * table finds a pair by its key, touching_ and entered_ hold the order, and per-collider lists
 * lead Forget to its pairs. A record must leave all of these before free_ takes it back.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace engine::detail {

bool ContactTracker::Before(const ContactPair& x, const ContactPair& y) {
  if (x.seqA != y.seqA) return x.seqA < y.seqA;
  if (x.seqB != y.seqB) return x.seqB < y.seqB;
  // The flag is part of the key, so two colliders can hold both a solid and a trigger record; the
  // solid one sorts first.
  return !x.trigger && y.trigger;
}

std::size_t ContactTracker::Hash(const Collider* a, const Collider* b, bool trigger) {
  // Colliders come from a pool of similar blocks: mix the addresses so that neighbours spread.
  auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(a));
  // Only b is multiplied, so swapping a and b changes the hash; callers must pass a pair in the
  // same order each time.
  h ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(b)) * 0x9e3779b97f4a7c15ull;
  h ^= trigger ? 0x632be59bd9b4e019ull : 0;
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ull;
  h ^= h >> 32;
  return static_cast<std::size_t>(h);
}

std::uint32_t ContactTracker::Find(const Collider* a, const Collider* b, bool trigger) const {
  if (slots_.empty()) return kEmpty;
  // Sizes start at 64 and double, so the mask works as a modulo.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Hash(a, b, trigger) & mask;; i = (i + 1) & mask) {
    const std::uint32_t at = slots_[i];
    if (at == kEmpty) return kEmpty;
    const ContactPair& p = pairs_[at];
    if (p.a == a && p.b == b && p.trigger == trigger) return at;
  }
}

void ContactTracker::Insert(std::uint32_t pair) {
  // At most half full, so that probes stay short and always end at an empty slot.
  if ((touching_.size() + entered_.size() + 1) * 2 > slots_.size()) Grow();
  // Touch adds this pair to entered_ only after Insert, so Grow has not placed it already. With 64
  // slots the 32nd pair still fits (64 > 64 is false); the 33rd doubles the table.
  const ContactPair& p = pairs_[pair];
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Hash(p.a, p.b, p.trigger) & mask;
  while (slots_[i] != kEmpty) i = (i + 1) & mask;
  slots_[i] = pair;
}

// The pair must be in the table with its key unchanged: the search does not stop at empty slots
// and would otherwise never end.
void ContactTracker::Erase(std::uint32_t pair) {
  const ContactPair& p = pairs_[pair];
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Hash(p.a, p.b, p.trigger) & mask;
  while (slots_[i] != pair) i = (i + 1) & mask;
  // Shift later members of the probe run back, so that no lookup stops short at the hole.
  for (std::size_t j = (i + 1) & mask; slots_[j] != kEmpty; j = (j + 1) & mask) {
    const ContactPair& q = pairs_[slots_[j]];
    const std::size_t home = Hash(q.a, q.b, q.trigger) & mask;
    // An entry stays if its home lies after the hole, up to j, going round the table. With i = 5
    // and j = 7, home 4 moves and home 6 stays, since a probe from 6 does not cross 5.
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

// Can move pairs_ in memory, so take references to records after this call. A reused record keeps
// its old values until Touch and Link overwrite them.
std::uint32_t ContactTracker::NewPair() {
  if (!free_.empty()) {
    const std::uint32_t pair = free_.back();
    free_.pop_back();
    return pair;
  }
  pairs_.emplace_back();
  return static_cast<std::uint32_t>(pairs_.size() - 1);
}

std::size_t ContactTracker::HashOf(const Collider* c) {
  auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(c));
  h ^= h >> 31;
  h *= 0x94d049bb133111ebull;
  h ^= h >> 29;
  return static_cast<std::size_t>(h);
}

std::size_t ContactTracker::HeadPlace(const Collider* c) const {
  const std::size_t mask = heads_.size() - 1;
  std::size_t i = HashOf(c) & mask;
  while (heads_[i].collider && heads_[i].collider != c) i = (i + 1) & mask;
  return i;
}

std::uint32_t ContactTracker::HeadOf(const Collider& c) const {
  if (heads_.empty()) return kEmpty;
  const HeadSlot& slot = heads_[HeadPlace(&c)];
  return slot.collider == &c ? slot.head : kEmpty;
}

void ContactTracker::SetHead(const Collider& c, std::uint32_t head) {
  if (head == kEmpty) {
    if (heads_.empty()) return;
    std::size_t i = HeadPlace(&c);
    if (heads_[i].collider != &c) return;
    // Backward-shift deletion, as for the pair table.
    const std::size_t mask = heads_.size() - 1;
    for (std::size_t j = (i + 1) & mask; heads_[j].collider; j = (j + 1) & mask) {
      const std::size_t home = HashOf(heads_[j].collider) & mask;
      const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
      if (movable) {
        heads_[i] = heads_[j];
        i = j;
      }
    }
    heads_[i] = {};
    --headCount_;
    return;
  }
  // An empty table passes this test too (2 > 0) and gets its first 64 slots.
  if ((headCount_ + 1) * 2 > heads_.size()) {
    std::vector<HeadSlot> old;
    old.swap(heads_);
    heads_.assign(std::max<std::size_t>(64, old.size() * 2), HeadSlot{});
    for (const HeadSlot& slot : old)
      if (slot.collider) heads_[HeadPlace(slot.collider)] = slot;
  }
  HeadSlot& slot = heads_[HeadPlace(&c)];
  if (!slot.collider) {
    slot.collider = &c;
    ++headCount_;
  }
  slot.head = head;
}

// Pushes the record onto the front of both colliders' lists. A neighbour may hold the shared
// collider as its a or its b, so links are reached through NextOf and PrevOf.
void ContactTracker::Link(std::uint32_t pair) {
  ContactPair& p = pairs_[pair];
  for (const Collider* c : {p.a, p.b}) {
    const std::uint32_t head = HeadOf(*c);
    NextOf(pair, *c) = head;
    PrevOf(pair, *c) = kEmpty;
    if (head != kEmpty) PrevOf(head, *c) = pair;
    SetHead(*c, pair);
  }
  p.linked = true;
}

void ContactTracker::Unlink(std::uint32_t pair) {
  ContactPair& p = pairs_[pair];
  // Forget unlinks a pair that is still in released_, so BeginStep unlinks it again; the flag
  // makes that second call harmless.
  if (!p.linked) return;
  for (const Collider* c : {p.a, p.b}) {
    const std::uint32_t next = NextOf(pair, *c);
    const std::uint32_t prev = PrevOf(pair, *c);
    if (next != kEmpty) PrevOf(next, *c) = prev;
    if (prev != kEmpty) {
      NextOf(prev, *c) = next;
    } else {
      SetHead(*c, next);
    }
  }
  p.linked = false;
}

ContactTracker::ContactTracker() {
  pairs_.reserve(kWarmPairs);
  free_.reserve(kWarmPairs);
  released_.reserve(kWarmPairs);
  touching_.reserve(kWarmPairs);
  entered_.reserve(kWarmPairs);
  events_.reserve(kWarmPairs * 2);
}

void ContactTracker::BeginStep() {
  ++step_;
  // Forgotten pairs leave the ordered list before their records can be reused.
  if (forgottenTouching_ > 0) {
    std::erase_if(touching_, [&](std::uint32_t pair) { return pairs_[pair].forgotten; });
    forgottenTouching_ = 0;
  }
  // Exited pairs stay linked until now so that Forget can still find them while their exits are
  // being delivered.
  for (std::uint32_t pair : released_) Unlink(pair);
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
    // The first step is number 1, so 0 reads as not yet seen and the first point is stored
    // whatever its separation.
    p.seenStep = 0;
    p.live = true;
    Insert(index);
    Link(index);
    entered_.push_back(index);
  }
  ContactPair& p = pairs_[index];
  // After -0.02, a report of -0.01 is dropped and one of -0.05 replaces it. The first report of a
  // new step overwrites the old values, even if shallower.
  if (p.seenStep == step_ && separation >= p.separation) return;  // a deeper point spoke already
  p.seenStep = step_;
  p.point = point;
  p.normal = normal;
  p.separation = separation;
}

// Leaves touching_, entered_ and the collider lists to the caller. Call it once per live record,
// or the index would be released twice.
void ContactTracker::End(std::uint32_t pair) {
  Erase(pair);
  pairs_[pair].live = false;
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
  // Filling from the back overwrites no unread entry. Merging 3 into 2, 5 moves 5 to the last
  // place, puts 3 before it and stops with 2 already in place.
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
  // Pairs forgotten since the step began ended already, without events.
  if (forgottenTouching_ > 0) {
    const auto gone = [&](std::uint32_t pair) { return pairs_[pair].forgotten; };
    // Forget counts pairs from either list, so removals from both are subtracted.
    forgottenTouching_ -= std::erase_if(touching_, gone) + std::erase_if(entered_, gone);
  }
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
  // MergeEntered left entered_ sorted, so it still gives the enters in pair order; clear it only
  // after this loop.
  for (std::uint32_t pair : entered_)
    events_.push_back(
        {pairs_[pair].trigger ? ContactEventKind::TriggerEnter : ContactEventKind::CollisionEnter, pair});
  entered_.clear();
  // New pairs are in touching_ by now, so a solid pair gets its enter and its first stay in the
  // same step; triggers get no stay.
  for (std::uint32_t pair : touching_)
    if (!pairs_[pair].trigger) events_.push_back({ContactEventKind::CollisionStay, pair});
  return events_;
}

void ContactTracker::Forget(const Collider& collider) {
  // The collider's own pairs: those still touching end now; those that ended this step (their
  // exits may be being delivered) read as forgotten. Either way they leave both lists at once, so
  // that nothing refers to the collider once it is gone.
  for (std::uint32_t pair = HeadOf(collider); pair != kEmpty; pair = HeadOf(collider)) {
    ContactPair& p = pairs_[pair];
    p.forgotten = true;
    // A pair that is no longer live was released by EndStep already, so it is only marked and
    // unlinked. Unlinking moves the collider's head on, which is what ends the loop.
    if (p.live) {
      End(pair);
      ++forgottenTouching_;
    }
    Unlink(pair);
  }
}

}  // namespace engine::detail
