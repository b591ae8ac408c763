#include "engine/scene/SceneLoadOperation.h"

namespace engine {

void SceneLoadOperation::OnCompleted(std::function<void(SceneLoadOperation&)> callback) {
  if (done_) {
    callback(*this);
    return;
  }
  completed_.push_back(std::move(callback));
}

void SceneLoadOperation::Complete() {
  done_ = true;
  // Swapped out: a callback may add another one, which then runs at once.
  std::vector<std::function<void(SceneLoadOperation&)>> callbacks;
  callbacks.swap(completed_);
  for (auto& callback : callbacks) callback(*this);
}

}  // namespace engine
