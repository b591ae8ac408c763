/*
 * Keeps one project container and one child container per built scene, and drives each through its
 * life. SceneBuilt creates the scene's container, runs its installers, resolves its roots and
 * injects the scene's objects; SceneActivated then initialises its services, and SceneUnloading
 * disposes it. A disposed container moves from scenes_ to retired_ and is freed by the
 * end-of-frame hook. Failures in a scene's steps are logged rather than thrown, while calls made
 * out of order throw std::logic_error.
 */
#include "engine/di/SceneContexts.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SceneInstaller.h"

namespace engine::di {

SceneContexts::SceneContexts(World& world) : world_(world) {
  freeHook_ = world_.AddPhaseHook(FramePhase::EndOfFrame, [this] { FreeRetired(); });
}

SceneContexts::~SceneContexts() {
  // The hook captures this, so it has to go before the members it uses.
  if (freeHook_) world_.RemovePhaseHook(*freeHook_);
  // Children before the parent, newest scene first.
  retired_.clear();
  while (!scenes_.empty()) scenes_.pop_back();
  project_.reset();
}

Container& SceneContexts::BuildProject(const std::vector<IInstaller*>& installers) {
  if (project_)
    throw std::logic_error(
        "SceneContexts::BuildProject called twice (or after the first scene was built); "
        "build the project container once, before loading scenes");
  project_ = std::make_unique<Container>(world_);
  for (IInstaller* installer : installers) installer->InstallBindings(*project_);
  // The project container starts in one call; a scene's start is split between ResolveRoots in
  // SceneBuilt and Initialize in SceneActivated.
  project_->Start();
  return *project_;
}

Container& SceneContexts::Project() {
  // Building on demand uses no installers and counts as the one allowed build, so a later
  // BuildProject throws.
  if (!project_) BuildProject({});
  return *project_;
}

void SceneContexts::RunInstaller(IInstaller& installer, Container& container, const Scene& scene,
                                 const char* what) {
  // Bindings added before a throw stay in the container, and the remaining installers still run.
  try {
    installer.InstallBindings(container);
  } catch (const std::exception& e) {
    Log::Error("Scene '{}': {} failed to install: {}", scene.Name(), what, e.what());
  }
}

Container& SceneContexts::SceneBuilt(Scene& scene) {
  if (ForScene(scene))
    throw std::logic_error("SceneContexts::SceneBuilt: scene '" + scene.Name() + "' already has a container");
  auto owned = std::make_unique<Container>(Project());
  Container& container = *owned;
  container.SetHierarchy(scene);
  // Stored before any installer or Construct runs, so ForScene and For already find this container
  // from inside them.
  scenes_.push_back({&scene, scene.Id(), std::move(owned)});

  std::vector<SceneContext*> contexts;
  std::vector<SceneInstaller*> installers;
  for (GameObject* root : scene.Roots()) {
    root->GetComponentsInChildren(contexts, true);
    root->GetComponentsInChildren(installers, true);
  }
  // Assets install before scene installers, so their bindings come first in binding order, which
  // Initialize, Tick and Dispose follow.
  for (SceneContext* context : contexts)
    for (const auto& asset : context->installerAssets)
      if (asset) RunInstaller(*asset, container, scene, "an installer asset");
  for (SceneInstaller* installer : installers)
    RunInstaller(*installer, container, scene, "a scene installer");

  try {
    container.ResolveRoots();
  } catch (const std::exception& e) {
    Log::Error("Scene '{}': starting its container failed: {}", scene.Name(), e.what());
  }
  auto onError = [&](Component& c, const std::exception& e) {
    Log::Error("Scene '{}': injecting '{}' on object '{}' failed: {}", scene.Name(), DemangledName(typeid(c)),
               c.GetGameObject().Name(), e.what());
  };
  // Copy: a Construct may add roots.
  std::vector<GameObject*> roots = scene.Roots();
  for (GameObject* root : roots) container.InjectGameObject(*root, onError);
  return container;
}

void SceneContexts::SceneActivated(Scene& scene) {
  Container* container = ForScene(scene);
  if (!container)
    throw std::logic_error("SceneContexts::SceneActivated: scene '" + scene.Name() +
                           "' has no container; call SceneBuilt first");
  try {
    container->Initialize();
  } catch (const std::exception& e) {
    Log::Error("Scene '{}': initialising its services failed: {}", scene.Name(), e.what());
  }
}

void SceneContexts::SceneUnloading(Scene& scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [&](const SceneEntry& e) { return e.scene == &scene && e.sceneId == scene.Id(); });
  if (it == scenes_.end()) return;  // a scene without a container (never built through us)
  // The entry is erased before Dispose runs, so during disposal For gives this scene's objects the
  // project container.
  std::unique_ptr<Container> container = std::move(it->container);
  scenes_.erase(it);
  try {
    container->Dispose();
  } catch (const std::exception& e) {
    Log::Error("Scene '{}': disposing its services failed: {}", scene.Name(), e.what());
  }
  // Reached even when Dispose threw; the container stays allocated until FreeRetired.
  retired_.push_back(std::move(container));
}

void SceneContexts::FreeRetired() {
  while (!retired_.empty()) retired_.pop_back();
}

Container* SceneContexts::ForScene(const Scene& scene) const {
  // The id is compared as well as the address, because a new scene may be allocated where an
  // unloaded one was.
  for (const SceneEntry& e : scenes_)
    if (e.scene == &scene && e.sceneId == scene.Id()) return e.container.get();
  return nullptr;
}

Container& SceneContexts::For(const GameObject& object) {
  if (const Scene* scene = object.GetScene())
    if (Container* container = ForScene(*scene)) return *container;
  return Project();
}

}  // namespace engine::di
