#include "engine/scene/SceneLoadOperation.h"

#include "engine/scene/detail/SceneBuild.h"

namespace engine {

SceneLoadOperation::SceneLoadOperation(Scene& scene, LoadSceneMode mode) : scene_(&scene), mode_(mode) {}

SceneLoadOperation::~SceneLoadOperation() = default;

void SceneLoadOperation::OnCompleted(std::function<void(SceneLoadOperation&)> callback) {
  if (done_) {
    callback(*this);
    return;
  }
  completed_.Add(std::move(callback));
}

void SceneLoadOperation::Complete() {
  done_ = true;
  // Once only: a callback added from now on runs at once (OnCompleted sees done_).
  completed_.Invoke(*this);
  completed_.Clear();
}

}  // namespace engine
