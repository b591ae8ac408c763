#pragma once
// engine::di::MemoryPool<T>: reusable components made from a template. Spawn() hands out an idle
// item (the most recently returned one first), or makes a new one when none is idle; Despawn()
// takes it back. When more than MaxIdleSize() items would be idle, the returned one is destroyed
// instead (at the end of the frame). Items are never hidden or deactivated by the pool itself:
// a pool class does that in its hooks when it wants to.
//
// Bound and configured by Container::BindMemoryPool<T, Pool>() (see PoolBindingBuilder.h); a pool
// class of the game derives from it, optionally overriding the reset hooks:
//     class SoundPlayer : public engine::Behaviour { public: class Pool : public MemoryPool<SoundPlayer> {};
//     };
// Items are held by handle: one destroyed from outside (its scene unloaded) is simply forgotten.
// Despawning an item that this pool did not hand out, or despawning it twice, is a programmer
// error and throws.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/di/TypeId.h"

namespace engine::di {

namespace detail {
struct PoolAccess;
}

template <class T>
class MemoryPool {
 public:
  MemoryPool() = default;
  virtual ~MemoryPool() = default;
  MemoryPool(const MemoryPool&) = delete;
  MemoryPool& operator=(const MemoryPool&) = delete;

  T& Spawn() {
    // Checked here, not at class scope: a pool class is usually nested in T, while T is incomplete.
    static_assert(std::is_base_of_v<Component, T>, "MemoryPool<T>: T must be a component type");
    T* item = nullptr;
    while (!item && !idle_.empty()) {
      item = idle_.back().Get();
      idle_.pop_back();
    }
    if (!item) item = &Create();
    active_.emplace_back(item);
    OnSpawned(*item);
    return *item;
  }

  void Despawn(T& item) {
    auto it = std::find_if(active_.begin(), active_.end(), [&](const Ref<T>& r) { return r.Get() == &item; });
    if (it == active_.end())
      throw std::logic_error("MemoryPool<" + TypeIdOf<T>()->Name() + ">::Despawn: '" + item.Name() +
                             "' was not spawned by this pool or is already idle; despawn each item once");
    *it = std::move(active_.back());
    active_.pop_back();
    OnDespawned(item);
    if (maxIdle_ >= 0 && static_cast<int>(idle_.size()) >= maxIdle_) {
      item.GetWorld().Destroy(item.GetGameObject());
      return;
    }
    idle_.emplace_back(&item);
  }

  int NumIdle() const { return CountLive(idle_); }
  int NumActive() const { return CountLive(active_); }
  int NumTotal() const { return NumIdle() + NumActive(); }
  // -1: no limit.
  int MaxIdleSize() const { return maxIdle_; }

 protected:
  // Reset hooks: a new item was made; an item is handed out; an item came back.
  virtual void OnCreated(T& /*item*/) {}
  virtual void OnSpawned(T& /*item*/) {}
  virtual void OnDespawned(T& /*item*/) {}

 private:
  friend struct detail::PoolAccess;

  T& Create() {
    if (!factory_)
      throw std::logic_error(
          "MemoryPool<" + TypeIdOf<T>()->Name() +
          "> has no factory; bind it with BindMemoryPool<T>().FromFactory(...) or FromTemplate(...)");
    T& item = factory_();
    OnCreated(item);
    return item;
  }
  static int CountLive(const std::vector<Ref<T>>& items) {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [](const Ref<T>& r) { return r.Get() != nullptr; }));
  }

  std::function<T&()> factory_;
  int maxIdle_ = -1;
  std::vector<Ref<T>> idle_;
  std::vector<Ref<T>> active_;
};

namespace detail {
struct PoolAccess {
  template <class T>
  static void Configure(MemoryPool<T>& pool, std::function<T&()> factory, int maxIdle, int initialSize) {
    pool.factory_ = std::move(factory);
    pool.maxIdle_ = maxIdle;
    for (int i = 0; i < initialSize; ++i) pool.idle_.emplace_back(&pool.Create());
  }
};
}  // namespace detail

}  // namespace engine::di
