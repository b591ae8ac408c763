#pragma once
// Tervalo::Lite::Bootstrap::GameInitializer: loads the save file when the boot loader starts the
// level load. Before its first frame it subscribes to ISceneLoader::OnSceneLoadStarted; each
// announcement calls InitSaveData on the save system, whatever validity it reports (a damaged file
// is reported by the save system itself and still used). Both services are injected fields; without
// them it logs once and does nothing.
#include "engine/core/Behaviour.h"
#include "engine/reactive/Subscription.h"
#include "framework/boot/ISceneLoader.h"
#include "services/save/ISaveSystem.h"

namespace Tervalo::Lite::Bootstrap {

class GameInitializer : public engine::Behaviour {
 public:
  Utils::ISaveSystem* _saveSystem = nullptr;
  ISceneLoader* _sceneLoader = nullptr;

 protected:
  void Start() override;
};

}  // namespace Tervalo::Lite::Bootstrap
