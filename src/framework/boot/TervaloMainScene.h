#pragma once
// Qorvex::TervaloMainScene: a self-contained boot loader that lets the level activate by itself.
//   Start    `_sceneToLoad` = the stored level when it is below totalLevels, else a level drawn
//            from 1 … totalLevels (both inclusive; a stored level equal to totalLevels is drawn
//            too). With `showSplash` the video's end calls EndReached and the video plays; without,
//            the load starts at once and EndReached follows. Either way ForceLoadScene is due after
//            `_forceLoadTime` seconds.
//   Update   no load yet and the video playing: the asynchronous load starts (held back)
//   EndReached      ActivateScene after `_waitTimeAfterVideoHasEnded`
//   ActivateScene   lets the load activate; cancels a pending ForceLoadScene
//   ForceLoadScene  lets the load activate; cancels a pending ActivateScene
// So the level activates 0.1 s after the video ends or 5 s after start, whichever is first.
// Guards of this implementation: when activation is due and no load exists (the video never
// played), the load starts then, already allowed, so the boot never stops on the splash; with no
// authored levels (totalLevels below 1) the stored level is loaded as it is. BootOptions::skipSplash
// acts as `showSplash` false.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/video/VideoPlayer.h"
#include "framework/settings/GeneralSettings.h"
#include "framework/storage/StorageManager.h"

namespace Qorvex {

class TervaloMainScene : public engine::Behaviour {
 public:
  engine::Ref<engine::video::VideoPlayer> _videoPlayer;
  engine::LoadSceneMode _loadSceneMode = engine::LoadSceneMode::Single;
  float _waitTimeAfterVideoHasEnded = 0.1f;
  float _forceLoadTime = 5.0f;
  bool showSplash = true;
  int _sceneToLoad = 1;

  void Construct(StorageManager& storageManager, const GeneralSettings& generalSettings);

  void LoadScene(bool loadAsync);
  void EndReached(engine::video::VideoPlayer* source);
  void ActivateScene();
  void ForceLoadScene();

  const std::shared_ptr<engine::SceneLoadOperation>& PendingLoad() const { return _sceneLoad; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ChooseScene();
  void AllowActivation();

  StorageManager* _storageManager = nullptr;
  const GeneralSettings* _generalSettings = nullptr;
  std::shared_ptr<engine::SceneLoadOperation> _sceneLoad;
  bool loaded_ = false;  // a load was started (async or at once)
  int endListener_ = 0;
};

}  // namespace Qorvex
