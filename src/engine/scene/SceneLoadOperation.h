#pragma once
// engine::SceneLoadOperation: an asynchronous scene load (SceneManager::LoadSceneAsync).
// The scene exists (empty, not loaded) from the start. Its file is read and parsed on a worker
// thread while the frame goes on; its objects are then built, dormant, a slice per frame on the
// main thread at the end of each frame (SceneManager's budget and read rule). The scene is not loaded
// meanwhile (its objects are not found and do not run). At the end of the first frame in which the scene is
// built and `allowSceneActivation` is true, the scene activates: Awake and OnEnable run, the operation is
// done, and the completion callbacks are called.
// Progress follows the work: 0 while the file is read, then up to 0.9 as objects are built; 0.9
// while a built scene waits for activation; 1 when done. Operations activate in the order they
// were started; one held back (or still building) holds back those after it.
// A file that cannot be read or parsed is logged; the operation then ends at once: Failed() and
// IsDone() are true, GetScene() is null, and the completion callbacks are called.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/scene/LoadSceneMode.h"

namespace engine {

class Scene;
class SceneManager;
namespace detail {
class SceneBuild;
}

class SceneLoadOperation {
 public:
  SceneLoadOperation(Scene& scene, LoadSceneMode mode);
  ~SceneLoadOperation();
  SceneLoadOperation(const SceneLoadOperation&) = delete;
  SceneLoadOperation& operator=(const SceneLoadOperation&) = delete;

  // Set false before the end of the frame to hold the activation back until it is set true again.
  bool allowSceneActivation = true;

  float Progress() const { return done_ ? 1.0f : 0.9f * fraction_; }
  bool IsDone() const { return done_; }
  // The file could not be read or parsed (logged); the operation is done and loaded nothing.
  bool Failed() const { return failed_; }
  LoadSceneMode Mode() const { return mode_; }
  // The scene being loaded; valid until it is unloaded; null once the load failed.
  Scene* GetScene() const { return scene_; }

  // Called once, when the scene has activated or the load failed (at once when that happened
  // already).
  void OnCompleted(std::function<void(SceneLoadOperation&)> callback);

 private:
  friend class SceneManager;
  void Complete();

  Scene* scene_;
  LoadSceneMode mode_;
  float fraction_ = 0.0f;  // of the read and build work done
  bool done_ = false;
  bool failed_ = false;
  std::unique_ptr<detail::SceneBuild> build_;
  CallbackList<void(SceneLoadOperation&)> completed_;
};

}  // namespace engine
