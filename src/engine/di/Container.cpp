/*
 * Answers a type request by walking from a container up through its parents and taking the
 * best-ranked binding of the nearest one that matches, then reusing, finding or making the object.
 * Injectors come back through detail::Resolve, so requests nest, and a shared stack of bindings in
 * progress turns a loop into an error. ResolveRoots closes the binding list and makes the eager
 * objects; Initialize then gathers lifecycle interfaces from what is cached and hooks the tick,
 * and Dispose unhooks it.
 */
#include "engine/di/Container.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::di {
namespace {

// Bindings being made right now, across all containers: a binding that reappears is a cycle.
std::vector<const detail::Binding*>& Making() {
  static std::vector<const detail::Binding*> making;
  return making;
}

// Pops in the destructor so that a maker that throws also leaves the stack as it was; otherwise
// the next request for that binding would be reported as circular.
class MakingGuard {
 public:
  explicit MakingGuard(const detail::Binding& b) { Making().push_back(&b); }
  ~MakingGuard() { Making().pop_back(); }
  MakingGuard(const MakingGuard&) = delete;
  MakingGuard& operator=(const MakingGuard&) = delete;
};

std::string Quoted(TypeId type) { return "'" + type->Name() + "'"; }

// "'PlayerMover' on object 'Player'", or what asked when no type did.
std::string Asker(const InjectContext& ctx) {
  if (!ctx.consumer) return "a direct Resolve call";
  std::string text = Quoted(ctx.consumer);
  if (ctx.requester) text += " on object '" + ctx.requester->Name() + "'";
  return text;
}

bool VisitTree(GameObject& go, bool includeInactive, const std::function<bool(GameObject&)>& visit) {
  if (!includeInactive && !go.ActiveInHierarchy()) return false;
  if (visit(go)) return true;
  const auto& children = go.GetTransform().Children();
  for (std::size_t i = 0; i < children.size(); ++i)
    if (VisitTree(children[i]->GetGameObject(), includeInactive, visit)) return true;
  return false;
}

void CollectTree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* child : go.GetTransform().Children()) CollectTree(child->GetGameObject(), out);
}

}  // namespace

// ---------------------------------------------------------------- the door for injectors

namespace detail {

Resolved Resolve(InjectContext& ctx, TypeId type) { return ctx.container->ResolveFor(ctx, type, false); }

// The consumer is the made object's own registered type, so WhenInjectedInto matches against that.
// There is no requester, so sibling, child and parent lookups made for it throw.
void InjectMadeObject(Container& container, const InjectTarget& target) {
  if (!target.injector) return;
  InjectContext ctx{&container, target.injector->Type(), nullptr};
  target.injector->Inject(target.self, ctx);
}

World& WorldOf(Container& container) { return container.GetWorld(); }

GameObject& InstantiateThrough(Container& container, const std::function<GameObject&()>& makeDormant) {
  return container.Instantiate(makeDormant);
}

GameObject* FindInHierarchy(Container& container, bool includeInactive,
                            const std::function<bool(GameObject&)>& visit) {
  GameObject* found = nullptr;
  auto wrapped = [&](GameObject& go) {
    if (!visit(go)) return false;
    found = &go;
    return true;
  };
  auto searchScene = [&](const Scene& scene) {
    const auto& roots = scene.Roots();
    for (std::size_t i = 0; i < roots.size(); ++i)
      if (VisitTree(*roots[i], includeInactive, wrapped)) return true;
    return false;
  };
  if (container.hierarchy_) {
    searchScene(*container.hierarchy_);
    return found;
  }
  for (const auto& scene : container.GetWorld().Scenes())
    if (searchScene(*scene)) break;
  return found;
}

void ThrowLookupFailed(const char* where, TypeId wanted, const InjectContext& ctx, bool relative) {
  // A relative lookup without a requester ends here, which is why the text below may dereference
  // ctx.requester.
  if (relative && !ctx.requester)
    throw InjectionError(Quoted(wanted) + " is bound to a component " + where + ", but it was requested by " +
                         Asker(ctx) + ", which is not a component; bind it another way for plain objects");
  std::string text = "No component " + Quoted(wanted) + " found " + where;
  if (relative) text += " ('" + ctx.requester->Name() + "')";
  throw InjectionError(text + " for " + Asker(ctx));
}

}  // namespace detail

// ---------------------------------------------------------------- construction

Container::Container(World& world) : world_(&world) {}

Container::Container(Container& parent) : world_(parent.world_), parent_(&parent) { ++parent.children_; }

Container::~Container() {
  // Children hold a raw parent_ pointer and follow it for requests they cannot answer, so going on
  // would leave it dangling.
  if (children_ > 0) {
    Log::Error(
        "di::Container destroyed while {} child container(s) still use it; destroy the scene containers "
        "first",
        children_);
    std::abort();
  }
  // Destructors are noexcept by default, so an exception leaving this one would end the program.
  try {
    Dispose();
  } catch (const std::exception& e) {
    Log::Error("di::Container: a Dispose failed: {}", e.what());
  }
  // Newest first: later objects may hold on to earlier ones.
  while (!transients_.empty()) transients_.pop_back();
  while (!bindings_.empty()) bindings_.pop_back();
  if (parent_) --parent_->children_;
}

// rootsResolved_ is set before anything is made, so even code run during start-up cannot bind;
// bindings_ and the entries Pick returns stay stable from then on.
void Container::ThrowIfStarted(const char* what) const {
  if (rootsResolved_)
    throw std::logic_error(std::string("di::Container::") + what +
                           " after the container started; add bindings from an installer's InstallBindings");
}

detail::Binding& Container::AddBinding(const std::vector<TypeId>& contracts) {
  ThrowIfStarted("Bind");
  auto binding = std::make_unique<detail::Binding>();
  for (TypeId type : contracts) binding->contracts.push_back({type, nullptr});
  detail::Binding& b = *binding;
  bindings_.push_back(std::move(binding));
  // Bind<A, B>() files {&b, 0} under A and {&b, 1} under B: the number later selects the upcast,
  // and AsSingle() shares one object under both. The record is on the heap, so these pointers
  // survive growth of bindings_.
  for (std::size_t i = 0; i < b.contracts.size(); ++i) index_[b.contracts[i].type].push_back({&b, i});
  return b;
}

// ---------------------------------------------------------------- resolving

bool Container::HasBinding(TypeId type) const {
  for (const Container* c = this; c; c = c->parent_)
    if (c->index_.contains(type)) return true;
  return false;
}

const Container::Entry* Container::Pick(TypeId type, const InjectContext& ctx) const {
  auto it = index_.find(type);
  if (it == index_.end()) return nullptr;
  const Entry* best = nullptr;
  int bestRank = -1;
  int ties = 0;
  for (const Entry& e : it->second) {
    const auto& when = e.binding->whenInjectedInto;
    // 1: bound for this very consumer; 0: for anyone; -1: for someone else.
    const int rank =
        when.empty() ? 0 : (std::find(when.begin(), when.end(), ctx.consumer) != when.end() ? 1 : -1);
    // A higher rank restarts the count: rank 0 followed by rank 1 ends with ties == 1, and the
    // narrowed binding wins. Two of rank 1 give ties == 2 and throw.
    if (rank > bestRank) {
      best = &e;
      bestRank = rank;
      ties = 1;
    } else if (rank == bestRank) {
      ++ties;
    }
  }
  if (ties > 1)
    throw InjectionError(
        "Ambiguous request for " + Quoted(type) + " by " + Asker(ctx) + ": " + std::to_string(ties) +
        " bindings of one container match; bind it once, or narrow one with WhenInjectedInto");
  return bestRank >= 0 ? best : nullptr;
}

// Provide runs on the container that holds the binding, not the one asked, so an object made by a
// parent's FromNew() gets its dependencies from that parent upwards and does not see the child's
// bindings.
Resolved Container::ResolveFor(InjectContext& ctx, TypeId type, bool optional) {
  for (Container* c = this; c; c = c->parent_)
    if (const Entry* entry = c->Pick(type, ctx)) return c->Provide(*entry, ctx);
  if (optional) return {};
  throw InjectionError("No binding for " + Quoted(type) + " requested by " + Asker(ctx) +
                       "; bind it in an installer of this container or of a parent");
}

Resolved Container::Provide(const Entry& entry, InjectContext& ctx) {
  detail::Binding& b = *entry.binding;
  // Makers return the concrete address; with multiple inheritance a base can sit at a different
  // one, so each contract needs its own cast.
  const detail::Cast upcast = b.contracts[entry.contract].upcast;
  if (b.hasCached) {
    // Without a handle there is nothing to check, so the cached pointer is reused as it is; with
    // one, only while the object is alive.
    if (!b.cached.handle || Object::Alive(b.cached.handle)) return {upcast(b.cached.ptr), b.cached.owner};
    if (b.source == detail::Source::Instance)
      throw InjectionError("The instance bound as " + Quoted(b.contracts[entry.contract].type) +
                           " was destroyed; requested by " + Asker(ctx));
    b.hasCached = false;  // a component found earlier is gone: look again
    b.cached = {};
  }
  if (!b.make)
    throw InjectionError(
        "Cannot make " + Quoted(b.concrete) + " requested by " + Asker(ctx) +
        ": it is abstract or not default-constructible; give its binding To<T>(), FromMethod(...) "
        "or a FromComponent... source");
  auto& making = Making();
  if (auto it = std::find(making.begin(), making.end(), &b); it != making.end()) {
    std::string chain;
    // The chain starts at the earlier occurrence: with X, A and B in progress and A asked for
    // again, it reads A -> B -> A, without X.
    for (; it != making.end(); ++it) chain += (*it)->concrete->Name() + " -> ";
    throw InjectionError("Circular dependency while resolving " + Quoted(b.contracts[entry.contract].type) +
                         " for " + Asker(ctx) + ": " + chain + b.concrete->Name());
  }
  detail::Made made;
  {
    MakingGuard guard(b);
    made = b.make(*this, ctx);
  }
  // Reached only when make succeeded, so a maker that throws caches nothing and the next request
  // tries again.
  if (b.scope == detail::Scope::Single) {
    b.cached = made;
    b.hasCached = true;
  } else if (made.owner) {
    // Injected references and raw pointers own nothing, so the container keeps the object.
    // Components found by a lookup have no owner and are not stored.
    transients_.push_back(made.owner);
  }
  return {upcast(made.ptr), std::move(made.owner)};
}

// ---------------------------------------------------------------- injecting

void Container::InjectComponent(Component& component) {
  const Injector* injector = InjectorRegistry::Find(typeid(component));
  if (!injector) return;
  InjectContext ctx{this, injector->Type(), &component.GetGameObject()};
  injector->Inject(injector->FromComponent(component), ctx);
}

void Container::InjectGameObject(GameObject& root) {
  // The handler is called from inside the catch block of the overload below, so a bare throw
  // passes on the original exception with its type intact and stops at the first failure.
  InjectGameObject(root, [](Component&, const std::exception&) { throw; });
}

void Container::InjectGameObject(GameObject& root, const ErrorHandler& onError) {
  std::vector<GameObject*> objects;
  CollectTree(root, objects);
  // By handle: a Construct may add or destroy components.
  std::vector<Handle> components;
  for (GameObject* go : objects)
    for (const auto& c : go->Components())
      if (!dynamic_cast<Transform*>(c.get())) components.push_back(c->GetHandle());
  for (Handle h : components) {
    auto* component = static_cast<Component*>(Object::Resolve(h));
    // Destroyed by an earlier injection. Components added meanwhile are not in the list, so this
    // pass skips them.
    if (!component) continue;
    try {
      InjectComponent(*component);
    } catch (const std::exception& e) {
      onError(*component, e);
    }
  }
}

GameObject& Container::Instantiate(const std::function<GameObject&()>& makeDormant) {
  GameObject& copy = makeDormant();
  if (copy.IsLive()) {
    world_->DestroyImmediate(copy);
    throw std::logic_error(
        "di::Container::Instantiate: the copy came back awake; build it with "
        "SpawnOptions::dormant so that it is injected before Awake");
  }
  try {
    InjectGameObject(copy);
  } catch (...) {
    world_->DestroyImmediate(copy);
    throw;
  }
  // Awake may use injected fields, so this waits until the whole subtree has been injected.
  world_->Awaken(copy);
  return copy;
}

// ---------------------------------------------------------------- lifetime

void Container::ResolveRoots() {
  if (rootsResolved_) return;
  rootsResolved_ = true;
  // Queued objects first: whatever is made below may already use them.
  auto queue = std::move(queue_);
  for (auto& inject : queue) inject();
  InjectContext ctx{this, nullptr, nullptr};
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    detail::Binding& b = *bindings_[i];
    // A single with lifecycle interfaces is made now even if nothing asked for it, because
    // Initialize looks only at cached objects.
    const bool managed = b.HasLifecycle() && b.scope == detail::Scope::Single;
    // Bypasses Pick, so a WhenInjectedInto condition does not keep a root from being made.
    if (b.nonLazy || managed) Provide({&b, 0}, ctx);
  }
}

void Container::Initialize() {
  ResolveRoots();
  if (initialized_) return;
  initialized_ = true;
  std::vector<IInitializable*> initializables;
  // One object may sit under several bindings (and under several addresses, with multiple
  // inheritance): its interface pointers are what identify it.
  auto addOnce = [](auto& list, auto* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  };
  for (const auto& binding : bindings_) {
    const detail::Binding& b = *binding;
    // Transient objects are not cached, so the container gives them no Initialize, Tick or
    // Dispose.
    if (!b.hasCached || !b.HasLifecycle()) continue;
    if (b.asInitializable) addOnce(initializables, b.asInitializable(b.cached.ptr));
    if (b.asTickable) addOnce(tickables_, b.asTickable(b.cached.ptr));
    if (b.asDisposable) addOnce(disposables_, b.asDisposable(b.cached.ptr));
  }
  // All three lists are filled by now, so if one Initialize throws, Dispose still has the complete
  // disposables_, and ticking has not begun.
  for (IInitializable* i : initializables) i->Initialize();
  if (!tickables_.empty()) tickHook_ = world_->AddPhaseHook(FramePhase::Routines, [this] { Tick(); });
}

void Container::Tick() {
  for (std::size_t i = 0; i < tickables_.size(); ++i) tickables_[i]->Tick();
}

void Container::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  // The hook captures this and calls Tick, so it goes first: no object is ticked after its
  // Dispose, and none through a destroyed container.
  if (tickHook_) world_->RemovePhaseHook(*tickHook_);
  tickHook_.reset();
  for (IDisposable* d : disposables_) d->Dispose();
}

}  // namespace engine::di
