#pragma once
// engine::di::SceneContexts: the world's containers: the project container and one child per
// scene. The scene manager drives it through three calls:
//
//   SceneBuilt(scene)      after the scene's objects are built dormant, before they are awakened:
//                          makes the scene's container (child of the project), runs the installers
//                          (the installer assets of its SceneContext components, then every
//                          SceneInstaller component, inactive included, hierarchy order), injects
//                          the queued objects, then every component of the scene
//   SceneActivated(scene)  after the scene was awakened: IInitializable of its plain objects, and
//                          ITickable from the next frame
//   SceneUnloading(scene)  before the scene's objects are destroyed: IDisposable; the container
//                          itself is freed at the end of the frame, so that components may still
//                          reach their services in OnDisable and OnDestroy
//
// A failing installer or injection is a content error: it is logged with the scene, the object
// and the component, and the rest of the scene goes on. The project container is built once
// (BuildProject), before the first scene; if a scene comes first, an empty one is made.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/IInstaller.h"

namespace engine::di {

class SceneContexts : public WorldModule {
 public:
  explicit SceneContexts(World& world);
  ~SceneContexts() override;

  // Builds and starts the project container with these installers, in order. Once.
  Container& BuildProject(const std::vector<IInstaller*>& installers);
  // The project container (an empty, started one when none was built).
  Container& Project();

  Container& SceneBuilt(Scene& scene);
  void SceneActivated(Scene& scene);
  void SceneUnloading(Scene& scene);

  // The container of a scene, or null (not built, or unloading).
  Container* ForScene(const Scene& scene) const;
  // The container that serves an object: its scene's, else the project's.
  Container& For(const GameObject& object);

 private:
  struct SceneEntry {
    const Scene* scene;
    int sceneId;
    std::unique_ptr<Container> container;
  };

  void RunInstaller(IInstaller& installer, Container& container, const Scene& scene, const char* what);
  void FreeRetired();

  World& world_;
  std::unique_ptr<Container> project_;
  std::vector<SceneEntry> scenes_;
  std::vector<std::unique_ptr<Container>> retired_;  // disposed, freed at the end of the frame
  std::optional<World::PhaseHookId> freeHook_;
};

}  // namespace engine::di
