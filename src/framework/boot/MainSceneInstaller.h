#pragma once
// Tervalo::Lite::Bootstrap::MainSceneInstaller: the boot scene's installer asset
// ("settings/MainSceneInstaller", listed on the boot scene's SceneContext): binds ISceneLoader to
// the loader component found in the scene hierarchy (inactive objects included), single instance.
#include "engine/di/InstallerAsset.h"

namespace Tervalo::Lite::Bootstrap {

class MainSceneInstaller final : public engine::di::InstallerAsset {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Tervalo::Lite::Bootstrap
