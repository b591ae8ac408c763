/*
 * Makes the boot scene's loader resolvable by interface, so GameInitializer depends on
 * ISceneLoader and not on a concrete loader.
 */
#include "framework/boot/MainSceneInstaller.h"

#include "engine/di/Container.h"
#include "framework/boot/ISceneLoader.h"

namespace Tervalo::Lite::Bootstrap {

void MainSceneInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<ISceneLoader>().FromComponentInHierarchy(true).AsSingle();
}

}  // namespace Tervalo::Lite::Bootstrap
