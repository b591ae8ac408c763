/*
 * Each behaviour stores its own slot for this lane, so removing a settled entry needs no search.
 * The slot goes from not listed to pending in Add, to a real index in Settle, and back to not
 * listed in Remove. Settle compacts, merges and then renumbers.
 */
#include "engine/core/BehaviourList.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine {
namespace {
// Both markers sit at the top of the range, so a real index must stay below UINT32_MAX - 1.
constexpr std::uint32_t kPending = UINT32_MAX - 1;
constexpr std::uint32_t kNotListed = UINT32_MAX;

bool BySequence(const Behaviour* a, const Behaviour* b) { return a->Sequence() < b->Sequence(); }
}  // namespace

void BehaviourList::Add(Behaviour& b) {
  if (b.listIndex_[lane_] != kNotListed) return;
  b.listIndex_[lane_] = kPending;
  pending_.push_back(&b);
}

void BehaviourList::Remove(Behaviour& b) {
  if (b.listIndex_[lane_] == kNotListed) return;
  if (b.listIndex_[lane_] == kPending) {
    pending_.erase(std::find(pending_.begin(), pending_.end(), &b));
  } else {
    entries_[b.listIndex_[lane_]] = nullptr;
    ++holes_;
  }
  b.listIndex_[lane_] = kNotListed;
}

void BehaviourList::Settle() {
  if (holes_ == 0 && pending_.empty()) return;
  if (holes_ > 0) {
    entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
    holes_ = 0;
  }
  if (!pending_.empty()) {
    std::sort(pending_.begin(), pending_.end(), BySequence);
    // Holes are already gone, so back() is not null. After entries 3 and 7, a pending 9 is
    // appended; a pending 5 takes the merge.
    if (entries_.empty() || BySequence(entries_.back(), pending_.front())) {
      entries_.insert(entries_.end(), pending_.begin(), pending_.end());  // the usual case: newest last
    } else {
      scratch_.clear();
      scratch_.reserve(entries_.size() + pending_.size());
      std::merge(entries_.begin(), entries_.end(), pending_.begin(), pending_.end(),
                 std::back_inserter(scratch_), BySequence);
      entries_.swap(scratch_);
    }
    pending_.clear();
  }
  // Positions have shifted, and through a stale index Remove would clear another behaviour's
  // entry.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    entries_[i]->listIndex_[lane_] = static_cast<std::uint32_t>(i);
}

}  // namespace engine
