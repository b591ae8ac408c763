#pragma once
// Tervalo::Lite::Bootstrap::SceneLoader: the boot scene's loader. It plays the splash video and
// starts loading the level scene, with activation held back, when the video ends or after
// `_forceStartLoadingTime` seconds, whichever comes first; then it announces (operation,
// `_sceneActivationWaitTimeAfterVideo`) on OnSceneLoadStarted. It never lets the load activate
// itself while somebody listens: the analytics start-up does that once it is ready and the
// announced wait has passed.
//
//   Start                the video's end calls EndReached; the video plays; ForceLoad is due after
//                        `_forceStartLoadingTime` (with BootOptions::skipSplash: no video, the load
//                        starts on the first frame with a wait of 0.05 s)
//   EndReached, ForceLoad  LoadScene(`_sceneActivationWaitTimeAfterVideo`)
//   NoSplashScreenLoad   LoadScene(0.05)
//   LoadScene(wait)      cancels a pending ForceLoad; loads SceneToLoad() in `_loadSceneMode`
//                        asynchronously, held back (additive: the loaded scene becomes the active
//                        scene when it activates); announces (operation, wait)
//
// Guards of this implementation: only the first LoadScene loads (a video end after the forced
// start does not start a second load of the level); a build index the scene manager refuses is
// announced with a null operation; a load that nobody has let through 2 s after its announced wait
// (a boot scene without the analytics start-up) is let through with a warning, so the boot never
// stays on the splash.
// `_loaderConfigContainer` is authoring configuration only.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/video/VideoPlayer.h"
#include "framework/boot/ISceneLoader.h"
#include "framework/boot/LoaderConfig.h"

namespace Tervalo::Lite::Bootstrap {

class SceneLoader : public engine::Behaviour, public ISceneLoader {
 public:
  std::shared_ptr<const LoaderConfig> _loaderConfigContainer;
  engine::Ref<engine::video::VideoPlayer> _splashScreenPlayer;
  engine::LoadSceneMode _loadSceneMode = engine::LoadSceneMode::Single;
  int _sceneToLoad = 1;
  float _forceStartLoadingTime = 3.0f;
  float _sceneActivationWaitTimeAfterVideo = 1.0f;

  engine::reactive::IObservable<SceneLoadStarted>& OnSceneLoadStarted() override {
    return _onSceneLoadStarted;
  }

  void EndReached(engine::video::VideoPlayer* source);
  void ForceLoad();
  void NoSplashScreenLoad();
  void LoadScene(float waitTime);

  // The load started, or null before it.
  const std::shared_ptr<engine::SceneLoadOperation>& PendingLoad() const { return _sceneLoader; }

 protected:
  // The build index to load; the game's loader takes it from the stored level.
  virtual int SceneToLoad() { return _sceneToLoad; }

  void Start() override;
  void OnDestroy() override;

 private:
  void ActivateIfStillHeld();

  engine::reactive::Subject<SceneLoadStarted> _onSceneLoadStarted;
  std::shared_ptr<engine::SceneLoadOperation> _sceneLoader;
  bool loadRequested_ = false;
  int endListener_ = 0;
};

}  // namespace Tervalo::Lite::Bootstrap
