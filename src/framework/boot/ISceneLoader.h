#pragma once
// Tervalo::Lite::Bootstrap::ISceneLoader: the boot scene's loader, as the other boot components see it.
//   OnSceneLoadStarted()  announces, once per load the loader starts, the pending load (held back from
//                         activating) and the minimum number of seconds to wait before letting it
//                         activate. Subscribers decide when to set `allowSceneActivation`; the loader
//                         itself leaves it false. `sceneLoader` may be null (a load that could not start).
// Bound by MainSceneInstaller from the loader component found in the boot scene.
#include <memory>

#include "engine/reactive/IObservable.h"
#include "engine/scene/SceneLoadOperation.h"

namespace Tervalo::Lite::Bootstrap {

class ISceneLoader {
 public:
  // What one announcement carries.
  struct SceneLoadStarted {
    std::shared_ptr<engine::SceneLoadOperation> sceneLoader;
    float minimumWaitTimeToActivate = 0.0f;
  };

  virtual ~ISceneLoader() = default;
  virtual engine::reactive::IObservable<SceneLoadStarted>& OnSceneLoadStarted() = 0;
};

}  // namespace Tervalo::Lite::Bootstrap
