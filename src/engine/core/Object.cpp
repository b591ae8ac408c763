/*
 * Hands each object a slot-and-generation handle, retires it on destruction and then runs the
 * callbacks waiting for that death. Construction takes a slot from one process-wide table; release
 * empties it, advances its generation and fires its watches. Handle checks elsewhere read the
 * slots through a published view, which has to follow the slot array whenever it grows.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

constinit detail::HandleTableView detail::handleTableView;

namespace {

using Slot = detail::HandleSlot;

struct DestroyWatch {
  Object::DestroyWatchId id;
  std::uint32_t generation;
  std::function<void()> fn;
};

// The watches of one released handle while they run: a watch may cancel another of the same batch.
using WatchBatch = std::vector<DestroyWatch>;

struct HandleTable {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> free;
  // Keyed by slot index; most objects have no watch, so the map stays small.
  std::unordered_map<std::uint32_t, WatchBatch> watches;
  // Batches being run, innermost last; there can be several because a watch may itself destroy
  // another watched object.
  std::vector<WatchBatch*> running;
  std::uint32_t nextWatchSerial = 0;

  // Handles checked after the table is gone then read as dead instead of reaching freed slots.
  ~HandleTable() { detail::handleTableView = {}; }

  Handle Acquire(Object* object) {
    std::uint32_t index;
    if (!free.empty()) {
      index = free.back();
      free.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
      // Growth may move the array, so the view is published again; reusing a free slot leaves it
      // valid.
      detail::handleTableView = {slots.data(), static_cast<std::uint32_t>(slots.size())};
    }
    slots[index].object = object;
    // Release already advanced the generation: slot 3 issued as {3, 1} comes back as {3, 2}, and
    // the old handle no longer matches.
    return {index, slots[index].generation};
  }

  void Release(Handle h) {
    // The destructor releases again after an earlier ReleaseHandle; the changed generation turns
    // that second call into a no-op.
    if (!h || h.index >= slots.size() || slots[h.index].generation != h.generation) return;
    Slot& slot = slots[h.index];
    slot.object = nullptr;
    // Skip 0 on wrap-around: it means "null".
    if (++slot.generation == 0) slot.generation = 1;
    free.push_back(h.index);
    if (!watches.empty()) RunWatches(h);
  }

  void RunWatches(Handle h) {
    auto it = watches.find(h.index);
    if (it == watches.end()) return;
    // Taken out of the map before any callback runs, since a callback may add watches, even for a
    // new object that reuses this slot.
    WatchBatch batch = std::move(it->second);
    watches.erase(it);
    running.push_back(&batch);
    for (DestroyWatch& w : batch) {
      if (!w.fn || w.generation != h.generation) continue;
      // Moved to a local so that a watch cancelling itself does not destroy the function being
      // executed.
      auto fn = std::move(w.fn);
      w.fn = nullptr;
      fn();
    }
    running.pop_back();
  }

  // Serials start at 1: slot 2 with serial 5 gives 0x0000000200000005.
  Object::DestroyWatchId AddWatch(Handle h, std::function<void()> fn) {
    // The slot index in the high half lets a cancel find its batch without a second map.
    const Object::DestroyWatchId id = (static_cast<std::uint64_t>(h.index) << 32) | ++nextWatchSerial;
    watches[h.index].push_back({id, h.generation, std::move(fn)});
    return id;
  }

  void CancelWatch(Object::DestroyWatchId id) {
    auto matches = [id](const DestroyWatch& w) { return w.id == id; };
    // A running batch is being iterated, so its entry is only emptied, not erased.
    for (WatchBatch* batch : running)
      if (auto w = std::find_if(batch->begin(), batch->end(), matches); w != batch->end()) w->fn = nullptr;
    auto it = watches.find(static_cast<std::uint32_t>(id >> 32));
    if (it == watches.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), matches), list.end());
    if (list.empty()) watches.erase(it);
  }
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

Object::Object() : handle_(Table().Acquire(this)) {}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() { Table().Release(handle_); }

Object::DestroyWatchId Object::WatchDestroy(Handle handle, std::function<void()> fn) {
  if (!Alive(handle)) {
    if (fn) fn();
    return 0;
  }
  return Table().AddWatch(handle, std::move(fn));
}

void Object::CancelDestroyWatch(DestroyWatchId id) {
  if (id != 0) Table().CancelWatch(id);
}

}  // namespace engine
