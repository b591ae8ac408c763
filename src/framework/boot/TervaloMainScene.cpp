/*
 * Picks the level, starts it loading in the background with activation held, and releases the hold
 * itself. Two timers compete for the release, one counted from the video's end and one from Start;
 * both go through AllowActivation, and whichever fires first cancels the other. loaded_ and
 * _sceneLoad carry the state of the load between Update and the timers.
 */
#include "framework/boot/TervaloMainScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/BootOptions.h"

namespace Qorvex {

void TervaloMainScene::Construct(StorageManager& storageManager, const GeneralSettings& generalSettings) {
  _storageManager = &storageManager;
  _generalSettings = &generalSettings;
}

void TervaloMainScene::Start() {
  ChooseScene();
  const bool splash = showSplash && !GetWorld().Module<Tervalo::Lite::Bootstrap::BootOptions>().skipSplash;
  engine::video::VideoPlayer* video = _videoPlayer.Get();
  if (splash && video) {
    endListener_ = video->AddEndListener([this](engine::video::VideoPlayer& source) { EndReached(&source); });
    video->Play();
  } else {
    LoadScene(true);
    // Stands in for the video's end, so activation waits _waitTimeAfterVideoHasEnded here too.
    EndReached(nullptr);
  }
  Invoke(&TervaloMainScene::ForceLoadScene, _forceLoadTime);
}

void TervaloMainScene::ChooseScene() {
  if (!_storageManager || !_generalSettings) {
    engine::Log::Error("TervaloMainScene on '{}': not injected; loading build index {}",
                       GetGameObject().Name(), _sceneToLoad);
    return;
  }
  const int stored = _storageManager->CurrentLevel();
  const int totalLevels = _generalSettings->levelSettings.totalLevels;
  // With totalLevels 10, a stored 9 loads 9, while 10 or 12 draws from 1 to 10. With totalLevels 0
  // the second test keeps the stored level, as 1 to 0 would be an empty range.
  if (stored < totalLevels || totalLevels < 1)
    _sceneToLoad = stored;
  else
    _sceneToLoad = GetWorld().GetRandom().RangeInclusive(1, totalLevels);
}

void TervaloMainScene::Update() {
  if (loaded_) return;
  if (engine::video::VideoPlayer* video = _videoPlayer.Get(); video && video->IsPlaying()) LoadScene(true);
}

void TervaloMainScene::OnDestroy() {
  if (engine::video::VideoPlayer* video = _videoPlayer.Get(); video && endListener_ != 0)
    video->RemoveEndListener(endListener_);
}

void TervaloMainScene::LoadScene(bool loadAsync) {
  // Set before the outcome is known, so Update does not retry a refused load every frame.
  loaded_ = true;
  auto& scenes = GetWorld().Module<engine::SceneManager>();
  if (!loadAsync) {
    scenes.LoadScene(_sceneToLoad, _loadSceneMode);
    return;
  }
  _sceneLoad = scenes.LoadSceneAsync(_sceneToLoad, _loadSceneMode);
  if (!_sceneLoad) return;
  _sceneLoad->allowSceneActivation = false;
  if (_loadSceneMode == engine::LoadSceneMode::Additive) {
    _sceneLoad->OnCompleted([&scenes](engine::SceneLoadOperation& done) {
      if (engine::Scene* scene = done.GetScene()) scenes.SetActiveScene(*scene);
    });
  }
}

void TervaloMainScene::EndReached(engine::video::VideoPlayer*) {
  Invoke(&TervaloMainScene::ActivateScene, _waitTimeAfterVideoHasEnded);
}

void TervaloMainScene::ActivateScene() {
  AllowActivation();
  CancelInvoke(&TervaloMainScene::ForceLoadScene);
}

void TervaloMainScene::ForceLoadScene() {
  AllowActivation();
  CancelInvoke(&TervaloMainScene::ActivateScene);
}

void TervaloMainScene::AllowActivation() {
  // The load has to come first, because LoadScene itself sets the hold that the next line lifts.
  if (!loaded_) LoadScene(true);
  if (_sceneLoad) _sceneLoad->allowSceneActivation = true;
}

}  // namespace Qorvex
