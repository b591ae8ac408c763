#pragma once
// engine::Object: the base of everything that lives in a scene (game objects and components).
// Each object holds a handle (slot index + generation) in one process-wide table. A destroyed
// object's slot gets a new generation, so every handle to it (Ref<T>) reads as empty from then on,
// even if the memory is reused. Main thread only, like the rest of the runtime.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never issued: a default Handle is null

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

class Object;

namespace detail {

struct HandleSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// Where the handle table's slots are, kept current by Object.cpp. Read inline so that checking a
// handle (done per tween, per Ref access, every frame) is two loads and a compare, not a call.
struct HandleTableView {
  const HandleSlot* slots = nullptr;
  std::uint32_t size = 0;
};
extern HandleTableView handleTableView;

}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle GetHandle() const { return handle_; }
  // True from creation until the object is destroyed (at the end of the frame of Destroy, or at
  // once with DestroyImmediate). Also false while its destruction is being carried out.
  bool IsAlive() const { return Alive(handle_); }
  // True once Destroy was called, before the object is actually gone.
  bool IsDestroyRequested() const { return destroyRequested_; }

  // Resolves a handle to its object, or nullptr when the handle is null or its target is gone.
  static Object* Resolve(Handle handle) {
    const detail::HandleTableView& table = detail::handleTableView;
    if (!handle || handle.index >= table.size) return nullptr;
    const detail::HandleSlot& slot = table.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }
  static bool Alive(Handle handle) { return Resolve(handle) != nullptr; }

  // Destroy watches: `fn` runs once, right after the object behind `handle` is destroyed (when its
  // handle is released, after OnDestroy). Services use them to end what they tied to a scene
  // object's life (subscriptions, timers) without polling the object every frame. A watch on a
  // handle that is already dead runs at once and returns 0. Main thread only.
  using DestroyWatchId = std::uint64_t;
  static DestroyWatchId WatchDestroy(Handle handle, std::function<void()> fn);
  // Removes a watch before it runs; no effect on one that already ran or was cancelled.
  static void CancelDestroyWatch(DestroyWatchId id);

 protected:
  // Called by the runtime when destruction starts; from then on handles read as empty.
  void ReleaseHandle();

 private:
  friend class World;
  Handle handle_;
  bool destroyRequested_ = false;
};

}  // namespace engine
