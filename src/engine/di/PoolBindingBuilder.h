#pragma once
// engine::di::PoolBindingBuilder: the fluent end of Container::BindMemoryPool<T, Pool>(). The pool
// is one shared object of its container, made on first request (or at start with NonLazy()),
// injected like any plain object, then filled with its initial items.
//   FromFactory(fn)      fn(Container&) makes one live item and returns its T
//   FromTemplate(copy)   copy(World&) makes a dormant copy of a template; the pool's container
//                        injects its components, awakens it and takes its T
//   WithInitialSize(n)   n items made when the pool is made (default 0)
//   WithMaxIdleSize(n)   at most n idle items are kept (default: no limit)
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/di/Binding.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/di/MemoryPool.h"

namespace engine::di {

namespace detail {
// Copy → inject → awaken, through the container (Container::Instantiate).
GameObject& InstantiateThrough(Container& container, const std::function<GameObject&()>& makeDormant);

template <class T>
struct PoolSettings {
  std::function<T&(Container&)> factory;
  int initialSize = 0;
  int maxIdleSize = -1;
};
}  // namespace detail

template <class T, class TPool>
class PoolBindingBuilder {
 public:
  PoolBindingBuilder(detail::Binding& binding, std::shared_ptr<detail::PoolSettings<T>> settings)
      : b_(binding), settings_(std::move(settings)) {}

  PoolBindingBuilder& FromFactory(std::function<T&(Container&)> factory) {
    settings_->factory = std::move(factory);
    return *this;
  }
  PoolBindingBuilder& FromTemplate(std::function<GameObject&(World&)> makeDormantCopy) {
    settings_->factory = [copy = std::move(makeDormantCopy)](Container& container) -> T& {
      GameObject& go = detail::InstantiateThrough(
          container, [&]() -> GameObject& { return copy(detail::WorldOf(container)); });
      T* item = go.GetComponent<T>();
      if (!item)
        throw std::logic_error("Pool of '" + TypeIdOf<T>()->Name() + "': the template copy '" + go.Name() +
                               "' has no such component; give the template one");
      return *item;
    };
    return *this;
  }
  PoolBindingBuilder& WithInitialSize(int size) {
    settings_->initialSize = Checked(size, "WithInitialSize");
    return *this;
  }
  PoolBindingBuilder& WithMaxIdleSize(int size) {
    settings_->maxIdleSize = Checked(size, "WithMaxIdleSize");
    return *this;
  }
  PoolBindingBuilder& NonLazy() {
    b_.nonLazy = true;
    return *this;
  }

 private:
  static int Checked(int size, const char* what) {
    if (size < 0)
      throw std::logic_error(std::string(what) + "(" + std::to_string(size) + ") for the pool of '" +
                             TypeIdOf<T>()->Name() + "': sizes are 0 or more");
    return size;
  }

  detail::Binding& b_;
  std::shared_ptr<detail::PoolSettings<T>> settings_;
};

}  // namespace engine::di
