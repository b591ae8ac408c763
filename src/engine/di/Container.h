#pragma once
// engine::di::Container: bindings from types to objects, and injection of objects with them.
//
// Containers form a chain: the project container (made once at start-up, outliving every scene
// load) and one child per loaded scene. A request is answered by the nearest container that has a
// matching binding, so a scene sees the project's bindings and its own, and its own go with it.
//
// Life of a container:
//   1. install   installers add bindings (Bind..., BindInstance, BindMemoryPool, QueueForInject)
//   2. ResolveRoots()  queued objects are injected (in queue order); non-lazy bindings and single
//                      bindings with lifecycle interfaces are made (binding order)
//      ... the owner injects its objects (a scene: every component, inactive included), awakens
//   3. Initialize()    IInitializable of its plain objects, binding order; ITickable from now on
//                      every frame after Update
//   4. Dispose()       IDisposable, binding order (also run by the destructor)
//   5. destruction     frees what it made, newest first
// Start() is ResolveRoots() + Initialize(), for containers that inject nothing in between.
//
// Resolution: among the bindings of one container, one bound WhenInjectedInto the consumer wins
// over an unconditional one; two equally good ones are ambiguous. Missing, ambiguous and circular
// requests throw InjectionError naming the type asked for and the type that asked. Misuse of the
// API (binding after the start, a null instance) throws std::logic_error.
// A child must be destroyed before its parent. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/di/Binding.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/IInstaller.h"
#include "engine/di/InjectionError.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/di/Interfaces.h"
#include "engine/di/MemoryPool.h"
#include "engine/di/PoolBindingBuilder.h"

namespace engine::di {

namespace detail {
template <class T>
struct InterfacesOf {
  using Type = Interfaces<>;
};
template <class T>
requires requires { typename T::Interfaces; }
struct InterfacesOf<T> {
  using Type = typename T::Interfaces;
};
template <class T>
inline constexpr bool kIsSmartPointer = false;
template <class T>
inline constexpr bool kIsSmartPointer<std::shared_ptr<T>> = true;
template <class T, class D>
inline constexpr bool kIsSmartPointer<std::unique_ptr<T, D>> = true;
}  // namespace detail

class Container {
 public:
  // A root (project) container.
  explicit Container(World& world);
  // A child that sees `parent`'s bindings.
  explicit Container(Container& parent);
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  World& GetWorld() const { return *world_; }
  Container* Parent() const { return parent_; }
  // FromComponentInHierarchy lookups of this container search this scene only. Without one they
  // search every scene of the world, including scenes still being built (their objects dormant).
  void SetHierarchy(Scene& scene) { hierarchy_ = &scene; }

  // ---- bindings ----
  template <class... TContracts>
  auto Bind() {
    static_assert(sizeof...(TContracts) > 0, "Bind<T...>() needs at least one type");
    using First = std::tuple_element_t<0, std::tuple<TContracts...>>;
    detail::Binding& b = AddBinding({TypeIdOf<TContracts>()...});
    // Several unrelated contracts have no default concrete type: To<U>() must name it.
    if constexpr (((std::is_base_of_v<TContracts, First> || std::is_same_v<TContracts, First>)&&...))
      detail::SetConcrete<First, TContracts...>(b);
    else
      b.concrete = TypeIdOf<First>();
    return BindingBuilder<First, TContracts...>(b);
  }

  // T under its own type and every interface in T::Interfaces (see Interfaces.h).
  template <class T>
  auto BindInterfacesAndSelfTo() {
    return BindUnder<T>(typename detail::InterfacesOf<T>::Type{});
  }

  // A borrowed object (a settings asset, a scene component): the caller keeps it alive.
  template <class T>
  BindingBuilder<T, T> BindInstance(T& instance) {
    return Bind<T>().FromInstance(instance);
  }
  // An object the container shares or takes over.
  template <class T>
  BindingBuilder<T, T> BindInstance(std::shared_ptr<T> instance) {
    return Bind<T>().FromInstance(std::move(instance));
  }
  template <class T>
  BindingBuilder<T, T> BindInstance(std::unique_ptr<T> instance) {
    return Bind<T>().FromInstance(std::shared_ptr<T>(std::move(instance)));
  }
  // A value moved into the container (a float for one consumer, a small record).
  template <class T>
  requires(!std::is_lvalue_reference_v<T> && !detail::kIsSmartPointer<std::remove_cvref_t<T>>)
      BindingBuilder<std::remove_cvref_t<T>, std::remove_cvref_t<T>> BindInstance(T&& value) {
    using V = std::remove_cvref_t<T>;
    return Bind<V>().FromInstance(std::make_shared<V>(std::forward<T>(value)));
  }

  // A pool of T components, bound as the single TPool of this container.
  template <class T, class TPool = MemoryPool<T>>
  PoolBindingBuilder<T, TPool> BindMemoryPool();

  // Injects `object` when the container starts (ResolveRoots), before anything else is made.
  template <class T>
  void QueueForInject(T& object) {
    ThrowIfStarted("QueueForInject");
    queue_.push_back([this, &object] { Inject(object); });
  }

  void Install(IInstaller& installer) { installer.InstallBindings(*this); }

  // ---- resolving and injecting ----
  template <class T>
  T& Resolve() {
    InjectContext ctx{this, nullptr, nullptr};
    return *static_cast<T*>(ResolveFor(ctx, TypeIdOf<T>(), false).ptr);
  }
  // Null when no container of the chain binds T; other failures still throw.
  template <class T>
  T* TryResolve() {
    InjectContext ctx{this, nullptr, nullptr};
    return static_cast<T*>(ResolveFor(ctx, TypeIdOf<T>(), true).ptr);
  }
  template <class T>
  bool HasBinding() const {
    return HasBinding(TypeIdOf<T>());
  }

  // Injects one object: a component by its dynamic type (as registered), anything else by its
  // registered dynamic type or its static type.
  template <class T>
  void Inject(T& object) {
    if constexpr (std::is_base_of_v<Component, T>) {
      InjectComponent(object);
    } else {
      InjectTarget target = InjectorRegistry::TargetOf(object);
      if (target.injector) {
        InjectContext ctx{this, target.injector->Type(), nullptr};
        target.injector->Inject(target.self, ctx);
      }
    }
  }
  void InjectComponent(Component& component);
  // Every component of the subtree, inactive objects included, pre-order, each object's in order.
  void InjectGameObject(GameObject& root);
  // The same, reporting each component's failure to `onError` and going on with the rest.
  using ErrorHandler = std::function<void(Component&, const std::exception&)>;
  void InjectGameObject(GameObject& root, const ErrorHandler& onError);

  // Copies a template through the container: `makeDormant` builds the copy dormant, then its
  // components are injected and it is awakened. Throws (and destroys the copy) when injection fails.
  GameObject& Instantiate(const std::function<GameObject&()>& makeDormant);
  template <class T>
  T& InstantiateComponent(const std::function<GameObject&()>& makeDormant) {
    GameObject& go = Instantiate(makeDormant);
    T* found = go.GetComponent<T>();
    if (!found)
      throw std::logic_error("InstantiateComponent<" + TypeIdOf<T>()->Name() + ">: the copy '" + go.Name() +
                             "' has no such component");
    return *found;
  }

  // ---- lifetime ----
  void ResolveRoots();
  void Initialize();
  void Start() {
    ResolveRoots();
    Initialize();
  }
  void Dispose();
  bool IsInitialized() const { return initialized_; }
  bool IsDisposed() const { return disposed_; }

  // The core of every request (used through detail::Resolve by the injectors).
  Resolved ResolveFor(InjectContext& ctx, TypeId type, bool optional);

 private:
  friend GameObject* detail::FindInHierarchy(Container&, bool, const std::function<bool(GameObject&)>&);

  struct Entry {
    detail::Binding* binding;
    std::size_t contract;
  };

  template <class T, class... I>
  auto BindUnder(Interfaces<I...>) {
    return Bind<I..., T>().template To<T>();
  }

  detail::Binding& AddBinding(const std::vector<TypeId>& contracts);
  const Entry* Pick(TypeId type, const InjectContext& ctx) const;
  Resolved Provide(const Entry& entry, InjectContext& ctx);
  bool HasBinding(TypeId type) const;
  void ThrowIfStarted(const char* what) const;
  void Tick();

  World* world_;
  Container* parent_ = nullptr;
  Scene* hierarchy_ = nullptr;
  int children_ = 0;

  std::vector<std::unique_ptr<detail::Binding>> bindings_;
  std::unordered_map<TypeId, std::vector<Entry>> index_;
  std::vector<std::function<void()>> queue_;
  std::vector<std::shared_ptr<void>> transients_;  // made by transient bindings, kept until the end

  std::vector<ITickable*> tickables_;
  std::vector<IDisposable*> disposables_;
  std::optional<World::PhaseHookId> tickHook_;
  bool rootsResolved_ = false;
  bool initialized_ = false;
  bool disposed_ = false;
};

template <class T, class TPool>
PoolBindingBuilder<T, TPool> Container::BindMemoryPool() {
  static_assert(std::is_base_of_v<MemoryPool<T>, TPool>,
                "BindMemoryPool<T, Pool>(): Pool must derive from MemoryPool<T>");
  auto settings = std::make_shared<detail::PoolSettings<T>>();
  detail::Binding& b = AddBinding({TypeIdOf<TPool>()});
  detail::SetConcrete<TPool, TPool>(b);
  b.scope = detail::Scope::Single;
  b.source = detail::Source::Pool;
  b.make = [settings](Container& self, InjectContext&) {
    auto pool = std::make_shared<TPool>();
    self.Inject(*pool);
    std::function<T&()> factory;
    if (settings->factory) factory = [&self, make = settings->factory]() -> T& { return make(self); };
    detail::PoolAccess::Configure<T>(*pool, std::move(factory), settings->maxIdleSize, settings->initialSize);
    return detail::Made{pool.get(), pool, {}};
  };
  return PoolBindingBuilder<T, TPool>(b, std::move(settings));
}

}  // namespace engine::di
