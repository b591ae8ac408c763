/*
 * Binds the project-wide save system and message broker. The save system comes from a factory that
 * runs at its first resolve, while the broker is bound as a ready instance.
 */
#include "framework/boot/BootGameInstaller.h"

#include <memory>

#include "engine/di/Container.h"
#include "engine/reactive/MessageBroker.h"
#include "engine/storage/DataFolder.h"
#include "services/save/SaveSystemJson.h"

namespace Tervalo::Lite::Bootstrap {

void GameInstaller::InstallBindings(engine::di::Container& container) {
  // Made on first request: the data folder is another installer's binding.
  container.Bind<Utils::ISaveSystem>()
      .To<Utils::SaveSystemJson>()
      .FromMethod([](engine::di::Container& c) {
        // A missing DataFolder binding therefore surfaces at the first request for the save
        // system, not while installing.
        return std::make_shared<Utils::SaveSystemJson>(c.Resolve<engine::DataFolder>(), kSaveFileName,
                                                       /*saveCooldown=*/true, kSaveCooldownSeconds,
                                                       /*useHash=*/true);
      })
      .AsSingle();
  container.Bind<engine::reactive::IMessageBroker>().FromInstance(engine::reactive::MessageBroker::Default());
}

}  // namespace Tervalo::Lite::Bootstrap
