#pragma once
// engine::detail::TweenKeyIndex: the records of a TweenManager by their key (what Kill(target)
// names), so that killing or asking about one target costs that target's own tweens, not a walk
// over every record. Each key heads a list threaded through the records themselves; the heads sit
// in an open-addressed table that only grows. Linking and unlinking allocate nothing once the
// table has grown to the number of keys in use. Internal to the tween room.
#include <cstdint>
#include <vector>

#include "engine/tween/detail/TweenRecord.h"

namespace engine::detail {

class TweenKeyIndex {
 public:
  // `at` maps a record index to its record (the manager's pool).
  template <class At>
  void Link(std::uint32_t index, const void* key, At&& at) {
    TweenRecord& r = at(index);
    r.prevByKey = kNoRecord;
    r.nextByKey = kNoRecord;
    r.keyed = key != nullptr;
    if (!key) return;
    if ((used_ + 1) * 2 > slots_.size()) Grow(at);
    Slot& slot = slots_[Place(key)];
    if (slot.key == key) {
      r.nextByKey = slot.head;
      at(slot.head).prevByKey = index;
    } else {
      slot.key = key;
      ++used_;
    }
    slot.head = index;
  }

  template <class At>
  void Unlink(std::uint32_t index, const void* key, At&& at) {
    TweenRecord& r = at(index);
    if (!r.keyed) return;
    r.keyed = false;
    if (r.nextByKey != kNoRecord) at(r.nextByKey).prevByKey = r.prevByKey;
    if (r.prevByKey != kNoRecord) {
      at(r.prevByKey).nextByKey = r.nextByKey;
    } else {
      const std::size_t i = Place(key);
      if (r.nextByKey != kNoRecord) {
        slots_[i].head = r.nextByKey;
      } else {
        Erase(i);
      }
    }
    r.prevByKey = r.nextByKey = kNoRecord;
  }

  // The first record of `key` (then follow nextByKey), or kNoRecord.
  std::uint32_t First(const void* key) const {
    if (!key || slots_.empty()) return kNoRecord;
    const Slot& slot = slots_[Place(key)];
    return slot.key == key ? slot.head : kNoRecord;
  }

 private:
  struct Slot {
    const void* key = nullptr;
    std::uint32_t head = kNoRecord;
  };

  static std::size_t Hash(const void* key) {
    auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
  }

  // The slot of `key`, or the empty slot where it would go.
  std::size_t Place(const void* key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = Hash(key) & mask;
    while (slots_[i].key && slots_[i].key != key) i = (i + 1) & mask;
    return i;
  }

  // Backward-shift deletion: later members of the probe run move up, so no lookup stops short.
  void Erase(std::size_t i) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t j = (i + 1) & mask; slots_[j].key; j = (j + 1) & mask) {
      const std::size_t home = Hash(slots_[j].key) & mask;
      const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
      if (movable) {
        slots_[i] = slots_[j];
        i = j;
      }
    }
    slots_[i] = {};
    --used_;
  }

  template <class At>
  void Grow(At&&) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot& s : old)
      if (s.key) slots_[Place(s.key)] = s;
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace engine::detail
