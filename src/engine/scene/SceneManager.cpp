/*
 * Turns load and unload requests into changes of the world's scenes. Requests made inside a frame
 * wait in deferred_ until EndOfFrame, which carries them out, then advances the asynchronous loads
 * in pending_ and activates those that are ready. Immediate and asynchronous loads build their
 * objects differently but meet in Activate, which unloads, runs hooks and awakens in a fixed
 * order. EndOfFrame dereferences the build_ of pending operations, so an operation must leave the
 * list when its build is released.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/detail/SceneBuild.h"

namespace engine {

namespace {
constexpr int kHookLists = 6;
// The list number sits in the remainder: id 3 in list 2 gives 3 * 6 + 2 = 20, and RemoveHook
// recovers 20 / 6 = 3 and 20 % 6 = 2. An id of 0 stays 0, which RemoveHook ignores.
int HookIdOf(CallbackId id, int list) { return id == 0 ? 0 : id * kHookLists + list; }
}  // namespace

SceneManager::SceneManager(World& world) : world_(world), assets_(world.Module<Assets>()) {
  frameHook_ = world_.AddPhaseHook(FramePhase::EndOfFrame, [this] { EndOfFrame(); });
}

SceneManager::~SceneManager() {
  world_.RemovePhaseHook(frameHook_);
  // Their workers are waited for here, while what they build into still exists.
  for (const auto& op : pending_) op->build_.reset();
}

const BuildList& SceneManager::Build() {
  if (!build_) build_ = BuildList::Load(assets_.Root());
  return *build_;
}

// ---------------------------------------------------------------- requests

std::optional<int> SceneManager::IndexOf(std::string_view name) {
  const int index = Build().IndexOf(name);
  if (index < 0) {
    Log::Error("SceneManager: no scene named '{}' in the build list", name);
    return std::nullopt;
  }
  return index;
}

bool SceneManager::CheckIndex(int buildIndex) {
  if (Build().At(buildIndex)) return true;
  Log::Error("SceneManager: build index {} is outside the build list ({} scenes)", buildIndex,
             Build().Count());
  return false;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (!CheckIndex(buildIndex)) return false;
  if (world_.InFrame()) {
    // True then means accepted: a file that turns out to be unreadable is reported at the end of
    // the frame, through the log and the failed hooks.
    deferred_.push_back({buildIndex, mode, {}});
  } else {
    LoadNow(buildIndex, mode);
  }
  return true;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  std::optional<int> index = IndexOf(name);
  return index && LoadScene(*index, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (!CheckIndex(buildIndex)) return nullptr;
  const BuildScene& entry = *Build().At(buildIndex);
  std::optional<ContentPath> path;
  if (entry.file.empty()) {
    Log::Error("SceneManager: build entry {} has no scene file", buildIndex);
  } else {
    std::string error;
    // Resolved before the scene is created, so a bad path returns null and leaves no empty scene
    // behind.
    path = assets_.Root().Resolve(entry.file, error);
    if (!path) Log::Error("{}", error);
  }
  if (!path) {
    Log::Error("SceneManager: scene '{}' (build index {}) was not loaded", entry.name, buildIndex);
    return nullptr;
  }
  Scene& scene = world_.CreateScene(entry.name, buildIndex);
  auto op = std::make_shared<SceneLoadOperation>(scene, mode);
  op->build_ = std::make_unique<detail::SceneBuild>(assets_, std::move(*path), scene);
  pending_.push_back(op);
  return op;
}

void SceneManager::WaitForReads() {
  // A failed read is kept as a state in its build; the next AdvanceLoads ends the operation, not
  // this call.
  for (const auto& op : pending_)
    if (op->build_) op->build_->FinishRead();
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  std::optional<int> index = IndexOf(name);
  return index ? LoadSceneAsync(*index, mode) : nullptr;
}

bool SceneManager::UnloadScene(Scene& scene) {
  if (&scene == world_.FindDontDestroyOnLoadScene() || !scene.IsLoaded()) {
    Log::Error("SceneManager: scene '{}' is not a loaded scene that can be unloaded", scene.Name());
    return false;
  }
  if (world_.InFrame()) {
    // Kept by name, not by reference: an earlier request in the same queue may unload the scene
    // first, and EndOfFrame then finds nothing and skips this one.
    deferred_.push_back({-1, LoadSceneMode::Single, scene.Name()});
  } else {
    UnloadNow(scene);
  }
  return true;
}

bool SceneManager::UnloadScene(std::string_view name) {
  Scene* scene = world_.FindScene(name);
  if (!scene) {
    Log::Error("SceneManager: no loaded scene named '{}' to unload", name);
    return false;
  }
  return UnloadScene(*scene);
}

bool SceneManager::SetActiveScene(Scene& scene) {
  if (world_.ActiveScene() == &scene) return true;
  if (!world_.SetActiveScene(scene)) return false;
  activeChanged_.Invoke(scene);
  return true;
}

// ---------------------------------------------------------------- the work

Scene* SceneManager::Build(int buildIndex) {
  const BuildScene& entry = *Build().At(buildIndex);
  ContentPath path;
  std::optional<nlohmann::json> document;
  if (entry.file.empty()) {
    Log::Error("SceneManager: build entry {} has no scene file", buildIndex);
  } else {
    document = assets_.Root().ReadJson(entry.file, &path);
  }
  if (!document) {
    const std::string what =
        fmt::format("scene '{}' (build index {}) was not loaded", entry.name, buildIndex);
    Log::Error("SceneManager: {}", what);
    failed_.Invoke(what);
    return nullptr;
  }
  // Created after the document was read, so an unreadable file leaves no scene in the world and,
  // as Activate is not reached, unloads nothing.
  Scene& scene = world_.CreateScene(entry.name, buildIndex);
  ObjectTreeReader reader(assets_, path);
  reader.ReadScene(*document, scene);
  return &scene;
}

void SceneManager::Activate(Scene& scene, LoadSceneMode mode) {
  const Scene* active = world_.ActiveScene();
  // The id is kept rather than the pointer, because a single load may destroy the old active scene
  // before the comparison at the end.
  const int activeBefore = active ? active->Id() : -1;
  if (mode == LoadSceneMode::Single) {
    // Copy: unloading changes the world's list.
    std::vector<Scene*> others;
    // The incoming scene and those still pending are not loaded yet, so this filter leaves them
    // alone.
    for (const auto& s : world_.Scenes())
      if (s->IsLoaded() && s.get() != world_.FindDontDestroyOnLoadScene()) others.push_back(s.get());
    for (Scene* other : others) UnloadNow(*other);
  }
  built_.Invoke(scene);
  world_.ActivateScene(scene, mode == LoadSceneMode::Single || world_.ActiveScene() == nullptr);
  loaded_.Invoke(scene, mode);
  if (Scene* now = world_.ActiveScene(); now && now->Id() != activeBefore) activeChanged_.Invoke(*now);
}

void SceneManager::LoadNow(int buildIndex, LoadSceneMode mode) {
  if (Scene* scene = Build(buildIndex)) Activate(*scene, mode);
}

void SceneManager::UnloadNow(Scene& scene) {
  // The root list is read afresh on each pass because destroying a root changes it; the last root
  // goes first. The scene itself stays valid until the unloaded hooks have returned.
  unloading_.Invoke(scene);
  while (!scene.Roots().empty()) world_.DestroyImmediate(*scene.Roots().back());
  unloaded_.Invoke(scene);
  world_.UnloadScene(scene);
}

void SceneManager::EndOfFrame() {
  // Swapped out: what a load's Awake asks for waits for the next frame.
  std::vector<Request> requests;
  requests.swap(deferred_);
  for (const Request& r : requests) {
    if (r.unloadName.empty()) {
      LoadNow(r.buildIndex, r.mode);
    } else if (Scene* scene = world_.FindScene(r.unloadName)) {
      const Scene* active = world_.ActiveScene();
      UnloadNow(*scene);
      if (Scene* now = world_.ActiveScene(); now && now != active) activeChanged_.Invoke(*now);
    }
  }
  // Advancing comes first, so a scene whose last step is done in this frame can also activate in
  // it.
  AdvanceLoads();
  ActivateAllowed();
}

// Builds the pending scenes in the order they were asked for, within this frame's budget. A load
// whose file failed ends here, out of the order: nothing waits for it.
void SceneManager::AdvanceLoads() {
  using Clock = std::chrono::steady_clock;
  const auto deadline = asyncTimeSlice > 0.0
                            ? Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(asyncTimeSlice))
                            : Clock::time_point::max();
  // One budget is shared by the pending loads: with 64 steps, a first load that takes 40 leaves 24
  // for the second. It is at least 1, so a setting of zero or less cannot stall a load.
  int budget = std::max(1, asyncStepsPerFrame);
  for (std::size_t i = 0; i < pending_.size();) {
    std::shared_ptr<SceneLoadOperation> op = pending_[i];
    detail::SceneBuild& build = *op->build_;
    // Called even when the budget has reached 0: no steps run then, but a finished read is still
    // taken over, so a failed file is noticed without waiting for the loads ahead of it.
    budget -= build.Advance(budget, deadline, waitForReadAtFrameEnd);
    if (build.GetState() == detail::SceneBuild::State::Failed) {
      FailLoad(*op);
      // The index stays put because the next load slides into this place. Complete comes after the
      // erase since its callbacks may start loads that append to pending_; the local op keeps the
      // operation alive meanwhile.
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
      op->Complete();
      continue;
    }
    op->fraction_ = build.Fraction();
    if (Clock::now() >= deadline) budget = 0;
    ++i;
  }
}

void SceneManager::FailLoad(SceneLoadOperation& op) {
  Scene& scene = *op.scene_;
  Log::Error("{}", op.build_->Error());
  const std::string what =
      fmt::format("scene '{}' (build index {}) was not loaded", scene.Name(), scene.BuildIndex());
  Log::Error("SceneManager: {}", what);
  failed_.Invoke(what + ": " + op.build_->Error());
  // The build holds the error text and a reference to the scene, so it is released after the text
  // was used and before the scene is unloaded.
  op.build_.reset();
  op.scene_ = nullptr;
  op.failed_ = true;
  op.fraction_ = 1.0f;
  world_.UnloadScene(scene);
}

void SceneManager::ActivateAllowed() {
  while (!pending_.empty() && pending_.front()->allowSceneActivation &&
         pending_.front()->build_->GetState() == detail::SceneBuild::State::Built) {
    std::shared_ptr<SceneLoadOperation> op = pending_.front();
    // Taken off the list before Activate, because an Awake or a hook may start loads that append
    // to it.
    pending_.erase(pending_.begin());
    op->build_.reset();
    Activate(*op->GetScene(), op->Mode());
    op->Complete();
  }
}

// ---------------------------------------------------------------- hooks

SceneManager::HookId SceneManager::OnSceneBuilt(std::function<void(Scene&)> hook) {
  return HookIdOf(built_.Add(std::move(hook)), 0);
}

SceneManager::HookId SceneManager::OnSceneLoaded(std::function<void(Scene&, LoadSceneMode)> hook) {
  return HookIdOf(loaded_.Add(std::move(hook)), 1);
}

SceneManager::HookId SceneManager::OnActiveSceneChanged(std::function<void(Scene&)> hook) {
  return HookIdOf(activeChanged_.Add(std::move(hook)), 2);
}

SceneManager::HookId SceneManager::OnSceneUnloading(std::function<void(Scene&)> hook) {
  return HookIdOf(unloading_.Add(std::move(hook)), 3);
}

SceneManager::HookId SceneManager::OnSceneUnloaded(std::function<void(Scene&)> hook) {
  return HookIdOf(unloaded_.Add(std::move(hook)), 4);
}

SceneManager::HookId SceneManager::OnSceneFailed(std::function<void(const std::string&)> hook) {
  return HookIdOf(failed_.Add(std::move(hook)), 5);
}

void SceneManager::RemoveHook(HookId id) {
  if (id <= 0) return;
  const CallbackId inList = id / kHookLists;
  switch (id % kHookLists) {
    case 0:
      built_.Remove(inList);
      break;
    case 1:
      loaded_.Remove(inList);
      break;
    case 2:
      activeChanged_.Remove(inList);
      break;
    case 3:
      unloading_.Remove(inList);
      break;
    case 5:
      failed_.Remove(inList);
      break;
    // Place 4, the unloaded hooks, lands here: for a positive id the remainder runs from 0 to 5,
    // and the other five have their own case.
    default:
      unloaded_.Remove(inList);
      break;
  }
}

}  // namespace engine
