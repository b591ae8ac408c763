/*
 * Owns the game objects and scenes of one running game and drives its frames. Objects live in one
 * owning array, while scene root lists and the transforms' child lists hold plain pointers into
 * it, so removal unlinks an object before freeing it. Step advances the clock, then runs the input
 * hooks, pending Starts, fixed steps, updates, the remaining phase hooks, late updates and
 * rendering in a fixed order. Destroy only queues a handle, and the queue is emptied at the end of
 * the frame; DestroyImmediate does the work at once. Handlers may create, disable or destroy
 * things at nearly any point, so many loops here work on copied handles or re-read their bounds.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Fault.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Destroying can destroy more (OnDestroy handlers); a bound keeps a faulty handler from looping.
constexpr int kMaxDestroyRounds = 16;
// A Start can enable behaviours that need a Start of their own, and each round picks up those
// added by the one before. Past the bound they stay in pendingStarts_ for the next call.
constexpr int kMaxStartRounds = 8;

// Depth first, each parent before its children. The list holds raw pointers, so it is only good
// while nothing in it is freed.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.GetTransform().Children()) CollectSubtree(child->GetGameObject(), out);
}

// Behaviours are spread over the heap between their objects and transforms, so walking a long list
// is bound by memory, not by the calls: fetch a few entries ahead while calling the current one.
constexpr std::ptrdiff_t kPrefetchAhead = 4;

// The walk is the hot path of every frame: one try around the whole walk rather than one per
// behaviour. A behaviour that throws is reported and the walk resumes with the next entry.
template <class Step>
void CallStep(const BehaviourList& list, std::string_view name, Step step) {
  // Declared outside the try so that the catch block still knows which entry threw.
  Behaviour* const* it = list.begin();
  Behaviour* const* const end = list.end();
  while (it != end) {
    try {
      for (; it != end; ++it) {
        // Keeps the look-ahead inside the list: with 10 entries, entries 0 to 5 fetch 4 to 9 and
        // the last four fetch nothing.
        if (end - it > kPrefetchAhead)
          if (const auto* ahead = reinterpret_cast<const char*>(it[kPrefetchAhead])) {
            __builtin_prefetch(ahead);       // the behaviour's own fields
            __builtin_prefetch(ahead + 64);  // the start of the derived type's fields
          }
        if (Behaviour* b = *it) step(*b);
      }
    } catch (...) {
      // The entry is read again because it may have become null during the call. The step past it
      // is what keeps the same behaviour from being called, and throwing, forever.
      if (*it) ReportFault(**it, name);
      ++it;
    }
  }
}
}  // namespace

// Starts with one unnamed, loaded, active scene, so objects can be created before any scene is
// loaded.
World::World() {
  Scene& initial = CreateScene("", -1);
  initial.loaded_ = true;
  activeScene_ = &initial;
}

World::~World() {
  tearingDown_ = true;
  // Objects go first: their OnDestroy may still talk to modules.
  while (!scenes_.empty()) UnloadScene(*scenes_.back());
  // Reverse order, so a module goes before the ones listed ahead of it.
  for (auto it = moduleOrder_.rbegin(); it != moduleOrder_.rend(); ++it) it->reset();
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, const SpawnOptions& options) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& go = *owned;
  // The position the object is about to take in objects_. Free relies on this index being exact to
  // remove an object without a search.
  objectIndex_[&go] = objects_.size();
  objects_.push_back(std::move(owned));

  // A child of an object that is not live yet must wait too; Awaken on the root later clears the
  // flag for the whole subtree.
  go.dormant_ = options.dormant || (options.parent && !options.parent->GetGameObject().IsLive());
  if (options.parent) {
    go.transform_->parent_ = options.parent;
    options.parent->children_.push_back(go.transform_);
    go.activeInHierarchy_ = options.parent->GetGameObject().ActiveInHierarchy();
  } else {
    // activeScene_ is null after the last ordinary loaded scene was unloaded, hence the further
    // fallback.
    Scene* scene = options.scene ? options.scene : activeScene_;
    if (!scene) scene = &CreateScene("", -1);
    go.scene_ = scene;
    scene->roots_.push_back(&go);
  }
  return go;
}

void World::Awaken(GameObject& root) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  // Cleared for the whole subtree before any component is refreshed, so code run for the first
  // object already finds the others no longer dormant.
  for (GameObject* go : subtree) go->dormant_ = false;
  // Hold each object by handle: an Awake may destroy objects of the same copy.
  std::vector<Handle> handles;
  handles.reserve(subtree.size());
  for (GameObject* go : subtree) handles.push_back(go->GetHandle());
  for (Handle h : handles)
    if (auto* go = static_cast<GameObject*>(Object::Resolve(h)); go && go->ActiveInHierarchy())
      go->RefreshComponents();
}

void World::Destroy(GameObject& object, float delay) {
  if (delay > 0.0f) {
    // Due in game time, so the wait stretches with the time scale and stands still at scale 0. A
    // delay of 2 asked for at game time 10 is due at 12. The object is not marked yet, so a plain
    // Destroy can still come first.
    delayedDestroys_.push_back({object.GetHandle(), time_.gameTime_ + delay});
    return;
  }
  // The flag keeps an object from being queued twice. TearDown sets it as well, so a handler that
  // destroys an object already going down adds nothing.
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  destroyQueue_.push_back(object.GetHandle());
}

void World::Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead ('{}')",
               component.Name());
    return;
  }
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  destroyQueue_.push_back(component.GetHandle());
}

void World::DestroyImmediate(GameObject& object) {
  if (!object.IsAlive()) return;
  // Two passes: the handlers run while the whole subtree is still in memory, and only then is it
  // unlinked and freed.
  TearDown(object);
  Free(object);
}

void World::DestroyImmediate(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead ('{}')",
               component.Name());
    return;
  }
  if (!component.IsAlive()) return;
  GameObject& go = component.GetGameObject();
  TearDownComponent(component);
  auto& list = go.components_;
  list.erase(std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; }));
}

// The single-component counterpart of TearDown, with the same order: disable, OnDestroy, lifecycle
// end, handle. OnDestroy is called only for a component that was awoken, and the handle still
// resolves while it runs.
void World::TearDownComponent(Component& c) {
  if (c.destroyed_) return;
  if (c.onEnableCalled_) c.RunDisable();
  if (c.awoken_ && !dynamic_cast<Transform*>(&c)) ContainFault(c, "OnDestroy", [&c] { c.OnDestroy(); });
  c.OnLifecycleDestroyed();
  c.destroyed_ = true;
  c.ReleaseHandle();
}

// The lists form a stack that is reused to avoid allocating on each destroy. An OnDestroy may
// destroy another object immediately, and that nested teardown needs its own list while the outer
// one is being walked. Each list sits behind a unique_ptr, so the returned reference survives
// growth of subtreeLists_.
std::vector<GameObject*>& World::LeaseSubtreeList() {
  if (subtreeDepth_ == subtreeLists_.size())
    subtreeLists_.push_back(std::make_unique<std::vector<GameObject*>>());
  std::vector<GameObject*>& list = *subtreeLists_[subtreeDepth_++];
  list.clear();
  return list;
}

void World::TearDown(GameObject& root) {
  std::vector<GameObject*>& subtree = LeaseSubtreeList();
  // Gives the list back on every way out, which keeps leases and returns paired.
  struct Return {
    World& w;
    ~Return() { w.ReturnSubtreeList(); }
  } back{*this};
  CollectSubtree(root, subtree);
  for (GameObject* go : subtree) go->destroyRequested_ = true;
  // Every OnDisable of the subtree first, then every OnDestroy, then the handles go.
  for (GameObject* go : subtree)
    for (std::size_t i = 0; i < go->components_.size(); ++i)
      if (Component& c = *go->components_[i]; c.onEnableCalled_) c.RunDisable();
  // Loops by index and reads the size each time, since a handler may change the component list and
  // that would invalidate iterators.
  for (GameObject* go : subtree)
    for (std::size_t i = 0; i < go->components_.size(); ++i)
      if (Component& c = *go->components_[i]; c.awoken_ && !c.destroyed_ && !dynamic_cast<Transform*>(&c))
        ContainFault(c, "OnDestroy", [&c] { c.OnDestroy(); });
  for (GameObject* go : subtree)
    for (std::size_t i = 0; i < go->components_.size(); ++i)
      if (Component& c = *go->components_[i]; !c.destroyed_) c.OnLifecycleDestroyed();
  // Handles are released last, so a Ref to any object of the subtree still resolves in all the
  // handlers above.
  for (GameObject* go : subtree) {
    for (auto& c : go->components_) {
      c->destroyed_ = true;
      c->ReleaseHandle();
    }
    go->ReleaseHandle();
  }
}

namespace {
// An object is listed once under its parent or scene. Searched from the back: teardown and unloads
// destroy the last one first, which then costs nothing rather than a walk over all of its siblings.
template <class T>
void EraseOnce(std::vector<T*>& list, const T* item) {
  const auto it = std::find(list.rbegin(), list.rend(), item);
  // A reverse iterator's base() is one past its element, so step once more first. In [A, B, C] the
  // iterator found for B has base() at C, and the next one has base() at B.
  if (it != list.rend()) list.erase(std::next(it).base());
}
}  // namespace

// Unlinks only the top of a subtree. An object with a parent is listed there, and only one without
// a parent is looked up in its scene's roots.
void World::DetachFromParentOrScene(GameObject& object) {
  Transform& t = *object.transform_;
  if (t.parent_) {
    EraseOnce(t.parent_->children_, &t);
    t.parent_ = nullptr;
  } else if (object.scene_) {
    EraseOnce(object.scene_->roots_, &object);
    object.scene_ = nullptr;
  }
}

void World::Free(GameObject& root) {
  DetachFromParentOrScene(root);
  std::vector<GameObject*>& subtree = LeaseSubtreeList();
  struct Return {
    World& w;
    ~Return() { w.ReturnSubtreeList(); }
  } back{*this};
  // Collected before anything is freed, because each child list disappears along with its
  // transform.
  CollectSubtree(root, subtree);
  for (GameObject* go : subtree) {
    auto it = objectIndex_.find(go);
    if (it == objectIndex_.end()) continue;
    const std::size_t index = it->second;
    objectIndex_.erase(it);
    // Swap with the last element so removal takes constant time. Freeing B from [A, B, C, D] moves
    // D to index 1, records that index for D, then pops B. The order of objects_ therefore means
    // nothing.
    if (index != objects_.size() - 1) {
      std::swap(objects_[index], objects_.back());
      objectIndex_[objects_[index].get()] = index;
    }
    objects_.pop_back();  // frees the object and its components
  }
}

void World::FlushDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  const double now = time_.gameTime_;
  // Destroy only queues and runs no handlers, so delayedDestroys_ cannot change during the loop. A
  // target destroyed in the meantime no longer resolves and its entry is simply dropped.
  auto due = [&](const DelayedDestroy& d) { return d.dueGameTime <= now; };
  for (const DelayedDestroy& d : delayedDestroys_)
    if (due(d))
      if (auto* go = static_cast<GameObject*>(Object::Resolve(d.target))) Destroy(*go);
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(), due),
                         delayedDestroys_.end());
}

void World::FlushDestroyed() {
  for (int round = 0; round < kMaxDestroyRounds && !destroyQueue_.empty(); ++round) {
    destroyScratch_.clear();
    // Swapped out so that handlers can queue more while this batch is walked; those form the next
    // round. What is left after the last round waits for the next flush.
    destroyScratch_.swap(destroyQueue_);
    for (Handle h : destroyScratch_) {
      Object* object = Object::Resolve(h);
      // Already gone, for example along with a parent earlier in the batch.
      if (!object) continue;
      if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyImmediate(*go);
      } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyImmediate(*c);
      }
    }
  }
}

void World::DontDestroyOnLoad(GameObject& object) {
  // Only roots are listed in a scene; a child goes wherever its root goes.
  if (object.GetTransform().Parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects ('{}')", object.Name());
    return;
  }
  MoveToScene(object, DontDestroyOnLoadScene());
}

GameObject* World::Find(std::string_view name, bool includeInactive) const {
  GameObject* found = nullptr;
  // The visitor returns false to stop, so the result is the first match in scene order, depth
  // first.
  VisitObjects(includeInactive, [&](GameObject& go) {
    if (go.Name() == name) found = &go;
    return found == nullptr;
  });
  return found;
}

namespace {
bool VisitTree(GameObject& go, bool includeInactive, const std::function<bool(GameObject&)>& visit) {
  // Skips the whole branch but returns true, since false would end the entire walk rather than
  // just this branch.
  if (!includeInactive && !go.ActiveInHierarchy()) return true;
  if (!visit(go)) return false;
  // Walked by index with the size re-read, because the visitor may add or remove children.
  const auto& children = go.GetTransform().Children();
  for (std::size_t i = 0; i < children.size(); ++i)
    if (!VisitTree(children[i]->GetGameObject(), includeInactive, visit)) return false;
  return true;
}
}  // namespace

void World::VisitObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
  for (const auto& scene : scenes_) {
    if (!scene->loaded_) continue;
    for (std::size_t i = 0; i < scene->roots_.size(); ++i)
      if (!VisitTree(*scene->roots_[i], includeInactive, visit)) return;
  }
}

// ---------------------------------------------------------------- scenes

Scene& World::CreateScene(std::string name, int buildIndex) {
  auto scene = std::make_unique<Scene>(std::move(name), buildIndex, nextSceneId_++);
  Scene& ref = *scene;
  // The scene that survives loads stays last, so the order of the others is their load order.
  auto at = scenes_.end();
  if (dontDestroyScene_)
    at = std::find_if(scenes_.begin(), scenes_.end(),
                      [&](const auto& s) { return s.get() == dontDestroyScene_; });
  scenes_.insert(at, std::move(scene));
  return ref;
}

void World::ActivateScene(Scene& scene, bool makeActive) {
  // Both are set before the Awakes run, so an Awake sees its scene as loaded and, when asked for,
  // as the active one.
  scene.loaded_ = true;
  if (makeActive && &scene != dontDestroyScene_) activeScene_ = &scene;
  // Copy: an Awake may create or destroy roots.
  std::vector<Handle> roots;
  for (GameObject* go : scene.roots_) roots.push_back(go->GetHandle());
  for (Handle h : roots)
    if (auto* go = static_cast<GameObject*>(Object::Resolve(h))) Awaken(*go);
}

void World::UnloadScene(Scene& scene) {
  while (!scene.roots_.empty()) DestroyImmediate(*scene.roots_.back());
  if (&scene == dontDestroyScene_) dontDestroyScene_ = nullptr;
  // Worked out before the erase, which frees the scene and leaves the reference dangling.
  const bool wasActive = &scene == activeScene_;
  scenes_.erase(
      std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; }));
  if (wasActive) {
    // Falls back to the earliest loaded scene in the list, or to none at all.
    activeScene_ = nullptr;
    for (const auto& s : scenes_)
      if (s->loaded_ && s.get() != dontDestroyScene_) {
        activeScene_ = s.get();
        break;
      }
  }
}

bool World::SetActiveScene(Scene& scene) {
  if (!scene.loaded_ || &scene == dontDestroyScene_) return false;
  activeScene_ = &scene;
  return true;
}

Scene& World::DontDestroyOnLoadScene() {
  // Made on first use, and again after it has been unloaded. It goes to the end, where CreateScene
  // keeps it by inserting new scenes ahead of it.
  if (!dontDestroyScene_) {
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1, nextSceneId_++));
    dontDestroyScene_ = scenes_.back().get();
    dontDestroyScene_->loaded_ = true;
  }
  return *dontDestroyScene_;
}

Scene* World::FindScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->name_ == name && s->loaded_) return s.get();
  return nullptr;
}

void World::MoveToScene(GameObject& root, Scene& scene) {
  if (root.GetTransform().Parent()) return;
  if (root.scene_) {
    auto& roots = root.scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
  }
  // The root becomes the last one of the new scene, even when that is the scene it came from. Its
  // children need no change.
  root.scene_ = &scene;
  scene.roots_.push_back(&root);
}

// ---------------------------------------------------------------- frame

World::PhaseHookId World::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  constexpr int kPhases = static_cast<int>(FramePhase::Count);
  const int p = static_cast<int>(phase);
  const CallbackId id = hooks_[p].Add(std::move(hook));
  // Packs the phase into the id so that removal needs nothing else. With nine phases, callback 4
  // of phase 2 becomes 4 * 9 + 2 = 38, and RemovePhaseHook gets back 38 % 9 = 2 and 38 / 9 = 4.
  // Zero stays free to mean no hook.
  return id == 0 ? 0 : id * kPhases + p;
}

void World::RemovePhaseHook(PhaseHookId id) {
  constexpr int kPhases = static_cast<int>(FramePhase::Count);
  if (id <= 0) return;
  hooks_[id % kPhases].Remove(id / kPhases);
}

void World::RunPhase(FramePhase phase) {
  static constexpr const char* kNames[] = {"Input",  "Physics",   "Routines", "Invokes",   "Timers",
                                           "Tweens", "PreRender", "Render",   "EndOfFrame"};
  // Checks the count only; the names must be kept in the order of the enum by hand.
  static_assert(std::size(kNames) == static_cast<std::size_t>(FramePhase::Count));
  // A hook runs the code of many objects (routines, tweens, physics callbacks): one that throws is
  // reported and the phase goes on with the next hook.
  hooks_[static_cast<int>(phase)].InvokeCatching(
      [phase] { ReportFault(fmt::format("A {} hook", kNames[static_cast<int>(phase)])); });
}

// The step lists hold started behaviours only, so walking them needs no per-entry check.
void World::AddToStepLists(Behaviour& b) {
  const std::uint8_t steps = b.OverriddenSteps();
  if (steps & (1u << BehaviourList::kUpdate)) updates_.Add(b);
  if (steps & (1u << BehaviourList::kLateUpdate)) lateUpdates_.Add(b);
  if (steps & (1u << BehaviourList::kFixedUpdate)) fixedUpdates_.Add(b);
}

void World::RegisterBehaviour(Behaviour& b) {
  ++enabledBehaviours_;
  // A behaviour enabled again after its Start goes straight back to the step lists; a new one
  // waits for RunStarts.
  if (b.started_) {
    AddToStepLists(b);
  } else {
    pendingStarts_.push_back(&b);
  }
}

void World::UnregisterBehaviour(Behaviour& b) {
  updates_.Remove(b);
  lateUpdates_.Remove(b);
  fixedUpdates_.Remove(b);
  --enabledBehaviours_;
  if (b.started_) return;
  pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), &b), pendingStarts_.end());
  // Nulled rather than erased: RunStarts may be walking this list by index, and an erase would
  // shift entries and make it skip one.
  std::replace(startScratch_.begin(), startScratch_.end(), &b, static_cast<Behaviour*>(nullptr));
}

void World::RunStarts() {
  for (int round = 0; round < kMaxStartRounds && !pendingStarts_.empty(); ++round) {
    startScratch_.clear();
    startScratch_.swap(pendingStarts_);
    // Starts run in Sequence order within a round, whatever order the behaviours were enabled in.
    std::sort(startScratch_.begin(), startScratch_.end(),
              [](const Behaviour* a, const Behaviour* b) { return a->Sequence() < b->Sequence(); });
    for (std::size_t i = 0; i < startScratch_.size(); ++i) {
      Behaviour* b = startScratch_[i];
      // A Start may disable or destroy a behaviour later in the list: it then left the list
      // through UnregisterBehaviour, which we honour by checking its state here.
      if (!b || b->started_ || !b->IsActiveAndEnabled()) continue;
      // Set before the call, so a Start that disables and re-enables its own behaviour does not
      // queue it for a second Start.
      b->started_ = true;
      AddToStepLists(*b);  // first, so that a Start that disables or destroys it takes it out again
      ContainFault(*b, "Start", [b] { b->Start(); });
    }
  }
}

void World::RunFixedSteps() {
  const float fixedDt = time_.fixedDeltaTime_;
  time_.fixedAccumulator_ += time_.deltaTime_;
  int steps = 0;
  const float frameDt = time_.deltaTime_;
  // Time left over carries to the next frame: a 0.05 s frame with 0.02 s steps runs two and keeps
  // 0.01. The small tolerance stops rounding from delaying a step that is due.
  while (time_.fixedAccumulator_ + 1e-9 >= fixedDt && steps < time_.maxFixedSteps_) {
    time_.fixedAccumulator_ -= fixedDt;
    ++steps;
    time_.inFixedStep_ = true;
    // Scripts and physics hooks read DeltaTime(), so it holds the fixed step here and gets the
    // frame's value back afterwards.
    time_.deltaTime_ = fixedDt;
    fixedUpdates_.Settle();
    CallStep(fixedUpdates_, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
    RunPhase(FramePhase::Physics);
    time_.inFixedStep_ = false;
    time_.deltaTime_ = frameDt;
  }
  // At the cap the backlog is dropped, or one long frame would slow the following ones too. With
  // 0.02 s steps and a cap of 8, a 1 s frame simulates 0.16 s and forgets the rest.
  if (steps == time_.maxFixedSteps_ && time_.fixedAccumulator_ >= fixedDt) time_.fixedAccumulator_ = 0.0;
}

void World::RunUpdates() {
  updates_.Settle();
  CallStep(updates_, "Update", [](Behaviour& b) { b.Update(); });
}

void World::RunLateUpdates() {
  lateUpdates_.Settle();
  CallStep(lateUpdates_, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
}

void World::SettleBehaviourLists() {
  updates_.Settle();
  lateUpdates_.Settle();
  fixedUpdates_.Settle();
}

void World::Step(float unscaledDt) {
  // A nested step would advance the clock and reuse the scratch lists while the outer frame is
  // still walking them.
  if (inFrame_) throw std::logic_error("World::Step called from inside a frame; step from the loop only");
  inFrame_ = true;
  // Whatever escapes the frame (an error of the runtime itself), the next step can run.
  struct FrameEnd {
    bool& inFrame;
    ~FrameEnd() { inFrame = false; }
  } frameEnd{inFrame_};
  time_.BeginFrame(unscaledDt);
  FrameSectionScope frame(profile_, FrameSection::Other);
  {
    FrameSectionScope s(profile_, FrameSection::Input);
    RunPhase(FramePhase::Input);
  }
  // Before the fixed steps, so that behaviours enabled since the last frame are started before
  // their first FixedUpdate.
  RunStarts();
  {
    FrameSectionScope s(profile_, FrameSection::Physics);
    RunFixedSteps();
  }
  // Again, for behaviours enabled during the fixed steps, so their Start comes before this frame's
  // Update.
  RunStarts();
  {
    FrameSectionScope s(profile_, FrameSection::Updates);
    RunUpdates();
  }
  {
    FrameSectionScope s(profile_, FrameSection::Routines);
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Invokes);
    RunPhase(FramePhase::Timers);
  }
  {
    FrameSectionScope s(profile_, FrameSection::Tweens);
    RunPhase(FramePhase::Tweens);
  }
  {
    FrameSectionScope s(profile_, FrameSection::LateUpdates);
    RunLateUpdates();
  }
  {
    FrameSectionScope s(profile_, FrameSection::Render);
    RunPhase(FramePhase::PreRender);
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::EndOfFrame);
  }
  // Due delayed destroys join the queue first and so go in this same frame. Running both after
  // rendering means an object passed to Destroy stays in memory for the rest of its frame.
  FlushDelayedDestroys();
  FlushDestroyed();
  SettleBehaviourLists();
  inFrame_ = false;
}

void World::StepSeconds(float seconds, float frameDt) {
  // Rounds up to whole frames: 0.25 s at 0.1 s runs 3. The small subtraction keeps a quotient such
  // as 10.00001 from adding an eleventh frame. frameDt must be above zero.
  const auto frames = static_cast<long>(std::ceil(seconds / frameDt - 1e-4f));
  for (long i = 0; i < frames; ++i) Step(frameDt);
}

}  // namespace engine
