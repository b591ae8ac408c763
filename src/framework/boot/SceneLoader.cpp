/*
 * Runs the splash and the level load as one timed flow. Start schedules it, and the video's end,
 * the forced timer and the no-splash timer all meet in LoadScene, where loadRequested_ lets just
 * the first through. From there control passes to the subscribers of OnSceneLoadStarted, with
 * ActivateIfStillHeld as the late fallback.
 */
#include "framework/boot/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/BootOptions.h"

namespace Tervalo::Lite::Bootstrap {
namespace {

constexpr float kNoSplashWait = 0.05f;
// How long past its announced wait a held load may stay held before the loader lets it through.
constexpr float kActivationGrace = 2.0f;

}  // namespace

void SceneLoader::Start() {
  if (GetWorld().Module<BootOptions>().skipSplash) {
    // On the first frame, not now: the other boot components subscribe in their own Start.
    Invoke(&SceneLoader::NoSplashScreenLoad, 0.0f);
    return;
  }
  if (engine::video::VideoPlayer* video = _splashScreenPlayer.Get()) {
    endListener_ = video->AddEndListener([this](engine::video::VideoPlayer& source) { EndReached(&source); });
    video->Play();
  } else {
    engine::Log::Warning("SceneLoader on '{}': no splash video player; the level loads at the forced time",
                         GetGameObject().Name());
  }
  Invoke(&SceneLoader::ForceLoad, _forceStartLoadingTime);
}

void SceneLoader::OnDestroy() {
  // endListener_ stays 0 until a listener is added, so a loader that skipped the splash removes
  // nothing.
  if (engine::video::VideoPlayer* video = _splashScreenPlayer.Get(); video && endListener_ != 0)
    video->RemoveEndListener(endListener_);
}

void SceneLoader::EndReached(engine::video::VideoPlayer*) { LoadScene(_sceneActivationWaitTimeAfterVideo); }

void SceneLoader::ForceLoad() { LoadScene(_sceneActivationWaitTimeAfterVideo); }

void SceneLoader::NoSplashScreenLoad() { LoadScene(kNoSplashWait); }

void SceneLoader::LoadScene(float waitTime) {
  CancelInvoke(&SceneLoader::ForceLoad);
  if (loadRequested_) return;
  // The flag goes up even if the index is then refused, so that load is not tried again.
  loadRequested_ = true;

  auto& scenes = GetWorld().Module<engine::SceneManager>();
  _sceneLoader = scenes.LoadSceneAsync(SceneToLoad(), _loadSceneMode);
  if (_sceneLoader) {
    _sceneLoader->allowSceneActivation = false;
    if (_loadSceneMode == engine::LoadSceneMode::Additive) {
      _sceneLoader->OnCompleted([&scenes](engine::SceneLoadOperation& done) {
        if (engine::Scene* scene = done.GetScene()) scenes.SetActiveScene(*scene);
      });
    }
  }
  // With the defaults this fires 1 + 2 = 3 s after a splash load starts, or 0.05 + 2 = 2.05 s
  // after one without splash.
  if (_sceneLoader) Invoke(&SceneLoader::ActivateIfStillHeld, waitTime + kActivationGrace);
  // Announced last, since a subscriber may allow activation at once and setting the hold
  // afterwards would undo that.
  _onSceneLoadStarted.OnNext({_sceneLoader, waitTime});
}

void SceneLoader::ActivateIfStillHeld() {
  if (!_sceneLoader || _sceneLoader->allowSceneActivation || _sceneLoader->IsDone()) return;
  engine::Log::Warning(
      "SceneLoader on '{}': nothing let the level load activate within {} s of its wait (is the analytics "
      "start-up missing from the boot scene?); activating it now",
      GetGameObject().Name(), kActivationGrace);
  _sceneLoader->allowSceneActivation = true;
}

}  // namespace Tervalo::Lite::Bootstrap
