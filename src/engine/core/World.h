#pragma once
// engine::World: owns the scenes, their objects, the clock and the runtime modules, and runs the
// frame. One frame (Step), in this order:
//   Input → pending Starts → fixed steps (FixedUpdate, then Physics hooks: simulation and its
//   callbacks) → pending Starts → Update → Routines → Invokes → Timers → Tweens → LateUpdate →
//   PreRender → Render → EndOfFrame → objects destroyed this frame are removed
// PreRender is for what must see every pose of the frame final and still come before drawing
// (particle simulation, camera shake), whatever order the modules were made in.
// Modules (physics, routines, tweens, ...) are created on first use with Module<T>() and plug into
// the frame through phase hooks. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/BehaviourList.h"
#include "engine/core/CallbackList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class FrameProfile;

enum class FramePhase {
  Input,
  Physics,
  Routines,
  Invokes,
  Timers,
  Tweens,
  PreRender,
  Render,
  EndOfFrame,
  Count
};

// Base of the runtime's per-world services. Made by World::Module<T>() with a World& argument.
class WorldModule {
 public:
  virtual ~WorldModule() = default;
};

struct SpawnOptions {
  Transform* parent = nullptr;
  Scene* scene = nullptr;  // for roots; the active scene when null
  bool dormant = false;    // no lifecycle calls until World::Awaken (loaders, template copies)
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Random& GetRandom() { return random_; }

  // ---- objects ----
  GameObject& CreateObject(std::string name, const SpawnOptions& options = {});
  // Runs the lifecycle of a dormant subtree: Awake and OnEnable for what is active.
  void Awaken(GameObject& root);
  // Destroys at the end of this frame (after `delay` seconds of game time when given).
  void Destroy(GameObject& object, float delay = 0.0f);
  void Destroy(Component& component);
  // Destroys now: OnDisable and OnDestroy run before this returns.
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);
  // Moves a root object into the scene that survives every scene load.
  void DontDestroyOnLoad(GameObject& object);

  // Finds components in every loaded scene, in scene order, each hierarchy pre-order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    VisitObjects(includeInactive, [&](GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitObjects(includeInactive, [&](GameObject& go) {
      go.GetComponents(out);
      return true;
    });
    return out;
  }
  // First object with that name (active only unless asked).
  GameObject* Find(std::string_view name, bool includeInactive = false) const;
  // Visits objects in scene and hierarchy order until `visit` returns false.
  void VisitObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;

  // ---- scenes ----
  Scene& CreateScene(std::string name, int buildIndex = -1);
  // Marks a scene as part of the world (its objects become findable) and awakens its roots. With
  // makeActive the scene becomes the active one first, so objects made during those Awakes land in it.
  void ActivateScene(Scene& scene, bool makeActive = false);
  // Destroys every object of the scene at once and removes it.
  void UnloadScene(Scene& scene);
  Scene* ActiveScene() const { return activeScene_; }
  bool SetActiveScene(Scene& scene);
  Scene& DontDestroyOnLoadScene();
  // The same without making it: null while nothing has been moved there.
  Scene* FindDontDestroyOnLoadScene() const { return dontDestroyScene_; }
  const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
  Scene* FindScene(std::string_view name) const;
  void MoveToScene(GameObject& root, Scene& scene);

  // ---- modules and the frame ----
  template <class M>
  M& Module() {
    auto it = modules_.find(std::type_index(typeid(M)));
    if (it != modules_.end()) return static_cast<M&>(*it->second);
    auto owned = std::make_unique<M>(*this);
    M& ref = *owned;
    modules_.emplace(std::type_index(typeid(M)), owned.get());
    moduleOrder_.push_back(std::move(owned));
    return ref;
  }
  template <class M>
  M* FindModule() const {
    auto it = modules_.find(std::type_index(typeid(M)));
    return it == modules_.end() ? nullptr : static_cast<M*>(it->second);
  }

  // Hooks follow engine::CallbackList's re-entry rule: one added while its phase runs first runs in
  // the next frame's phase; one removed while its phase runs is not called again.
  using PhaseHookId = int;
  PhaseHookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
  void RemovePhaseHook(PhaseHookId id);

  // One frame of `unscaledDt` real seconds.
  void Step(float unscaledDt);
  // Frames until `seconds` of unscaled time have passed.
  void StepSeconds(float seconds, float frameDt = 1.0f / 60.0f);
  bool InFrame() const { return inFrame_; }
  // True while the destructor takes the world down: nothing new should be created then.
  bool IsTearingDown() const { return tearingDown_; }

  // Number of behaviours taking part in the per-frame steps (diagnostics, tests).
  std::size_t UpdatingBehaviourCount() const { return enabledBehaviours_; }
  std::size_t ObjectCount() const { return objects_.size(); }

  // Where the frame's time goes (benchmarks, tools); null: not measured. Not owned.
  void SetProfile(FrameProfile* profile) { profile_ = profile; }
  FrameProfile* Profile() const { return profile_; }

 private:
  friend class Behaviour;
  friend class Component;
  friend class GameObject;
  friend class Transform;

  struct DelayedDestroy {
    Handle target;
    double dueGameTime;
  };

  void RunPhase(FramePhase phase);
  void RunStarts();
  void RunFixedSteps();
  void RunUpdates();
  void RunLateUpdates();
  void SettleBehaviourLists();
  void FlushDestroyed();
  void FlushDelayedDestroys();

  void RegisterBehaviour(Behaviour& b);
  void AddToStepLists(Behaviour& b);
  void UnregisterBehaviour(Behaviour& b);
  std::uint64_t NextSequence() { return ++sequence_; }

  void TearDown(GameObject& object);  // OnDisable/OnDestroy over the subtree, handles released
  void TearDownComponent(Component& c);
  void Free(GameObject& object);  // detaches and frees a torn-down subtree
  // Lists of a subtree's objects for TearDown and Free, kept between destructions so that
  // destroying allocates nothing once they have grown. They nest (an OnDestroy may destroy).
  std::vector<GameObject*>& LeaseSubtreeList();
  void ReturnSubtreeList() { --subtreeDepth_; }
  std::vector<std::unique_ptr<std::vector<GameObject*>>> subtreeLists_;
  std::size_t subtreeDepth_ = 0;
  void DetachFromParentOrScene(GameObject& object);

  Time time_;
  Random random_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<const GameObject*, std::size_t> objectIndex_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* dontDestroyScene_ = nullptr;
  int nextSceneId_ = 1;

  // One list per step, holding the behaviours whose type overrides that step.
  BehaviourList updates_{BehaviourList::kUpdate};
  BehaviourList lateUpdates_{BehaviourList::kLateUpdate};
  BehaviourList fixedUpdates_{BehaviourList::kFixedUpdate};
  std::size_t enabledBehaviours_ = 0;
  std::vector<Behaviour*> pendingStarts_;
  std::vector<Behaviour*> startScratch_;
  std::vector<Handle> destroyQueue_;
  std::vector<Handle> destroyScratch_;
  std::vector<DelayedDestroy> delayedDestroys_;

  std::unordered_map<std::type_index, WorldModule*> modules_;
  std::vector<std::unique_ptr<WorldModule>> moduleOrder_;
  // A hook's id is its list's id times the phase count plus its phase.
  CallbackList<void()> hooks_[static_cast<int>(FramePhase::Count)];

  std::uint64_t sequence_ = 0;
  FrameProfile* profile_ = nullptr;
  bool inFrame_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine
