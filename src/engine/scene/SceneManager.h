#pragma once
// engine::SceneManager: loads the build's scenes into the world (a WorldModule).
//
//   auto& scenes = world.Module<engine::SceneManager>();
//   scenes.LoadScene(1);                                   // single: replaces the loaded scenes
//   scenes.LoadScene("UI", engine::LoadSceneMode::Additive);
//   auto op = scenes.LoadSceneAsync(2);                    // read aside, built over frames, activated when
//   allowed op->allowSceneActivation = false;
//
// The build list comes from "build.json" in the content folder (read on first use) or SetBuildList.
// A build index outside the list or an unknown name is logged as an error and nothing is loaded;
// so is a scene file that cannot be read (the loaded scenes then stay as they are).
//
// Loading builds the scene's objects dormant, then, in this order: (single mode) unloads every
// loaded scene except the one that survives loads (World::DontDestroyOnLoad); runs the built hooks
// (every object exists, none has awoken: the injection container installs and injects here);
// activates the scene (Awake, OnEnable; in single mode, or when no scene is active, it becomes the
// active scene first, so objects made in those Awakes land in it); runs the loaded hooks; and, when
// the active scene changed, the active-scene hooks (the preferences store flushes there).
// Unloading runs the unloading hooks, destroys the scene's objects, then runs the unloaded hooks.
//
// A load or unload asked for during a frame is carried out at the end of that frame, so the
// behaviour that asked is not destroyed while it runs; outside a frame it happens at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/SceneLoadOperation.h"

namespace engine {

class Assets;

class SceneManager : public WorldModule {
 public:
  explicit SceneManager(World& world);
  ~SceneManager() override;

  // ---- build list ----
  const BuildList& Build();
  void SetBuildList(BuildList list) { build_ = std::move(list); }
  int SceneCountInBuildSettings() { return Build().Count(); }

  // ---- loading ----
  // False when nothing will be loaded (bad index or name: logged). Outside a frame the scene is
  // loaded when this returns; check a broken file with IsSceneLoaded.
  bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Null when nothing will be loaded (bad index or name, unreadable file: logged).
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
  // Blocks until every pending asynchronous load has read and parsed its file (tools, tests; the
  // objects are still built a slice per frame).
  void WaitForReads();
  // The main thread's share of an asynchronous load, per frame (at its end): at most this many
  // build steps (a root entry of the file is two: its objects, then its fields), and, when
  // asyncTimeSlice is above 0, no more once that many seconds of real time went by in the slice (at
  // least one step a frame). The clock limit is off by default: then the frames a load takes do not
  // depend on the machine.
  int asyncStepsPerFrame = 64;
  double asyncTimeSlice = 0.0;
  // The file is read and parsed on a worker while the frame that asked for it goes on. With
  // waitForReadAtFrameEnd (the default, what headless runs need) the end of that frame waits for what is
  // left of the read, so a load's frames are the same on every machine; without, no frame waits and
  // the build starts at the end of the first frame after the read finished (a real-time front-end).
  bool waitForReadAtFrameEnd = true;

  bool UnloadScene(Scene& scene);
  bool UnloadScene(std::string_view name);

  // ---- loaded scenes ----
  Scene* GetActiveScene() const { return world_.ActiveScene(); }
  bool SetActiveScene(Scene& scene);
  bool IsSceneLoaded(std::string_view name) const { return world_.FindScene(name) != nullptr; }
  Scene* GetSceneByName(std::string_view name) const { return world_.FindScene(name); }

  // ---- hooks ----
  using HookId = int;
  // After a scene's objects are built dormant, before any of them awakens.
  HookId OnSceneBuilt(std::function<void(Scene&)> hook);
  // After a scene has activated (its objects have awoken).
  HookId OnSceneLoaded(std::function<void(Scene&, LoadSceneMode)> hook);
  // After the active scene changed (a single load, SetActiveScene, the active scene unloaded).
  HookId OnActiveSceneChanged(std::function<void(Scene& next)> hook);
  // Before a scene's objects are destroyed (the injection container disposes its services here).
  HookId OnSceneUnloading(std::function<void(Scene&)> hook);
  // After a scene's objects were destroyed, before the scene itself goes.
  HookId OnSceneUnloaded(std::function<void(Scene&)> hook);
  // After a scene's file could not be read or built (the scene is gone again); the text names the
  // scene and says why.
  HookId OnSceneFailed(std::function<void(const std::string& what)> hook);
  // Hooks follow engine::CallbackList's re-entry rule.
  void RemoveHook(HookId id);

 private:
  struct Request {
    int buildIndex;
    LoadSceneMode mode;
    std::string unloadName;  // set: an unload of this scene instead of a load
  };

  std::optional<int> IndexOf(std::string_view name);
  bool CheckIndex(int buildIndex);
  Scene* Build(int buildIndex);
  void Activate(Scene& scene, LoadSceneMode mode);
  void LoadNow(int buildIndex, LoadSceneMode mode);
  void UnloadNow(Scene& scene);
  void EndOfFrame();
  void AdvanceLoads();
  void FailLoad(SceneLoadOperation& op);
  void ActivateAllowed();

  World& world_;
  Assets& assets_;
  std::optional<BuildList> build_;
  std::vector<Request> deferred_;
  std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
  // A hook's id is its id in its list times five plus the list's place here.
  CallbackList<void(Scene&)> built_;
  CallbackList<void(Scene&, LoadSceneMode)> loaded_;
  CallbackList<void(Scene&)> activeChanged_;
  CallbackList<void(Scene&)> unloading_;
  CallbackList<void(Scene&)> unloaded_;
  CallbackList<void(const std::string&)> failed_;
  World::PhaseHookId frameHook_;
};

}  // namespace engine
