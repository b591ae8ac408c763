#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <tuple>

namespace engine::detail {
namespace {
auto Key(const ContactPair& p) { return std::tie(p.seqA, p.seqB, p.regA, p.regB, p.trigger); }
}  // namespace

void ContactTracker::SortAndMerge() {
  keys_.clear();
  for (std::size_t i = 0; i < current_.size(); ++i) {
    const ContactPair& p = current_[i];
    keys_.push_back({p.seqA, p.seqB, (std::uint64_t{p.regA} << 32) | p.regB, p.separation,
                     static_cast<std::uint32_t>(i), p.trigger});
  }
  const auto sameKey = [](const SortKey& x, const SortKey& y) {
    return x.seqA == y.seqA && x.seqB == y.seqB && x.regs == y.regs && x.trigger == y.trigger;
  };
  // std::sort with a plain comparator works in place: no allocation.
  std::sort(keys_.begin(), keys_.end(), [&](const SortKey& x, const SortKey& y) {
    if (x.seqA != y.seqA) return x.seqA < y.seqA;
    if (x.seqB != y.seqB) return x.seqB < y.seqB;
    if (x.regs != y.regs) return x.regs < y.regs;
    if (x.trigger != y.trigger) return y.trigger;
    return x.separation < y.separation;  // deepest first: the one kept below
  });
  sorted_.clear();
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (i == 0 || !sameKey(keys_[i - 1], keys_[i])) sorted_.push_back(current_[keys_[i].index]);
}

const std::vector<ContactEvent>& ContactTracker::EndStep() {
  SortAndMerge();
  events_.clear();
  // Exits: in the last step, gone now.
  std::size_t i = 0, j = 0;
  while (i < previous_.size()) {
    while (j < sorted_.size() && Key(sorted_[j]) < Key(previous_[i])) ++j;
    if (j == sorted_.size() || !sorted_[j].SameKey(previous_[i]))
      Emit(previous_[i].trigger ? ContactEventKind::TriggerExit : ContactEventKind::CollisionExit,
           previous_[i]);
    ++i;
  }
  // Enters and stays: in this step, new or not.
  i = 0;
  for (const ContactPair& now : sorted_) {
    while (i < previous_.size() && Key(previous_[i]) < Key(now)) ++i;
    const bool known = i < previous_.size() && previous_[i].SameKey(now);
    if (!known) {
      Emit(now.trigger ? ContactEventKind::TriggerEnter : ContactEventKind::CollisionEnter, now);
    }
  }
  for (const ContactPair& now : sorted_)
    if (!now.trigger) Emit(ContactEventKind::CollisionStay, now);
  previous_.swap(sorted_);
  return events_;
}

void ContactTracker::Forget(Handle collider) {
  std::erase_if(previous_, [&](const ContactPair& p) { return p.a == collider || p.b == collider; });
}

}  // namespace engine::detail
