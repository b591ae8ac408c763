#pragma once
// engine::di::InstallerAsset: an installer stored as a settings asset (content), shared read-only
// like every asset. A scene lists the ones it uses on its SceneContext component; the project's
// start-up passes its own to SceneContexts::BuildProject. InstallBindings must not change the
// asset: the same asset installs again on every load of the scene.
#include "engine/di/IInstaller.h"

namespace engine::di {

class InstallerAsset : public IInstaller {};

}  // namespace engine::di
