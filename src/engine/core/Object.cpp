#include "engine/core/Object.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct HandleTable {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> free;

  Handle Acquire(Object* object) {
    std::uint32_t index;
    if (!free.empty()) {
      index = free.back();
      free.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
  }

  void Release(Handle h) {
    if (!h || h.index >= slots.size() || slots[h.index].generation != h.generation) return;
    Slot& slot = slots[h.index];
    slot.object = nullptr;
    // Skip 0 on wrap-around: it means "null".
    if (++slot.generation == 0) slot.generation = 1;
    free.push_back(h.index);
  }

  Object* Resolve(Handle h) const {
    if (!h || h.index >= slots.size()) return nullptr;
    const Slot& slot = slots[h.index];
    return slot.generation == h.generation ? slot.object : nullptr;
  }
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

} // namespace

Object::Object() : handle_(Table().Acquire(this)) {}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
  Table().Release(handle_);
}

Object* Object::Resolve(Handle handle) { return Table().Resolve(handle); }

bool Object::Alive(Handle handle) { return Table().Resolve(handle) != nullptr; }

} // namespace engine
