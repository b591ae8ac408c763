#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <tuple>

namespace engine::detail {
namespace {
auto Key(const ContactPair& p) { return std::tie(p.seqA, p.seqB, p.regA, p.regB, p.trigger); }
}  // namespace

void ContactTracker::SortAndMerge(std::vector<ContactPair>& pairs) {
  // std::sort with a plain comparator works in place: no allocation.
  std::sort(pairs.begin(), pairs.end(), [](const ContactPair& x, const ContactPair& y) {
    if (Key(x) != Key(y)) return Key(x) < Key(y);
    return x.separation < y.separation;  // deepest first, kept by unique below
  });
  pairs.erase(
      std::unique(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) { return x.SameKey(y); }),
      pairs.end());
}

const std::vector<ContactEvent>& ContactTracker::EndStep() {
  SortAndMerge(current_);
  events_.clear();
  // Exits: in the last step, gone now.
  std::size_t i = 0, j = 0;
  while (i < previous_.size()) {
    while (j < current_.size() && Key(current_[j]) < Key(previous_[i])) ++j;
    if (j == current_.size() || !current_[j].SameKey(previous_[i]))
      Emit(previous_[i].trigger ? ContactEventKind::TriggerExit : ContactEventKind::CollisionExit,
           previous_[i]);
    ++i;
  }
  // Enters and stays: in this step, new or not.
  i = 0;
  for (const ContactPair& now : current_) {
    while (i < previous_.size() && Key(previous_[i]) < Key(now)) ++i;
    const bool known = i < previous_.size() && previous_[i].SameKey(now);
    if (!known) {
      Emit(now.trigger ? ContactEventKind::TriggerEnter : ContactEventKind::CollisionEnter, now);
    }
  }
  for (const ContactPair& now : current_)
    if (!now.trigger) Emit(ContactEventKind::CollisionStay, now);
  previous_.swap(current_);
  return events_;
}

void ContactTracker::Forget(Handle collider) {
  std::erase_if(previous_, [&](const ContactPair& p) { return p.a == collider || p.b == collider; });
}

}  // namespace engine::detail
