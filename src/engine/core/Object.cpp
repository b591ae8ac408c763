#include "engine/core/Object.h"

namespace engine {

constinit detail::HandleTableView detail::handleTableView;

namespace {

using Slot = detail::HandleSlot;

struct HandleTable {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> free;

  ~HandleTable() { detail::handleTableView = {}; }

  Handle Acquire(Object* object) {
    std::uint32_t index;
    if (!free.empty()) {
      index = free.back();
      free.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
      detail::handleTableView = {slots.data(), static_cast<std::uint32_t>(slots.size())};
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

} // namespace engine
