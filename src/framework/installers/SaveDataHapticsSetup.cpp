/*
 * Makes the haptics manager in one step and binds it in a later one; manager_ links the two, and
 * null means there is nothing to bind.
 */
#include "framework/installers/SaveDataHapticsSetup.h"

#include "engine/bridge/BridgeError.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "feedback/haptics/HapticsManager.h"

namespace Qorvex {

void SaveDataHapticsSetup::CreateHapticsManager() {
  try {
    // Only a BridgeError is absorbed here; other exception types pass on to the caller.
    manager_ = HapticsManager::ForSaveData(timers_, folder_);
  } catch (const engine::bridge::BridgeError& e) {
    engine::Log::Warning("GameInstaller: haptics are unavailable ({}); the game runs without them", e.what());
  }
}

void SaveDataHapticsSetup::BindHapticsManager(engine::di::Container& container) {
  if (!manager_) return;
  container.BindInstance(manager_).AsSingle();
  container.QueueForInject(*manager_);
}

}  // namespace Qorvex
