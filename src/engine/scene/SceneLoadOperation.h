#pragma once
// engine::SceneLoadOperation: an asynchronous scene load (SceneManager::LoadSceneAsync).
// The scene's objects are built, dormant, when the load starts; the scene is not loaded yet (its
// objects are not found and do not run). At the end of the first frame in which
// `allowSceneActivation` is true, the scene activates: Awake and OnEnable run, the operation is
// done, and the completion callbacks are called. Progress is 0.9 while activation waits and 1 when
// done. Operations activate in the order they were started; one held back holds back those after it.
#include <functional>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/scene/LoadSceneMode.h"

namespace engine {

class Scene;
class SceneManager;

class SceneLoadOperation {
 public:
  SceneLoadOperation(Scene& scene, LoadSceneMode mode) : scene_(&scene), mode_(mode) {}

  // Set false before the end of the frame to hold the activation back until it is set true again.
  bool allowSceneActivation = true;

  float Progress() const { return done_ ? 1.0f : 0.9f; }
  bool IsDone() const { return done_; }
  LoadSceneMode Mode() const { return mode_; }
  // The scene being loaded; valid until it is unloaded.
  Scene* GetScene() const { return scene_; }

  // Called once, when the scene has activated (at once when that happened already).
  void OnCompleted(std::function<void(SceneLoadOperation&)> callback);

 private:
  friend class SceneManager;
  void Complete();

  Scene* scene_;
  LoadSceneMode mode_;
  bool done_ = false;
  CallbackList<void(SceneLoadOperation&)> completed_;
};

}  // namespace engine
