#pragma once
// engine::di::SceneContext: the component that lists a scene's installer assets (settings assets
// with InstallBindings, e.g. the sound player installer with its template and pool size). A scene
// needs one only when it uses installer assets; its SceneInstaller components are found anyway.
// The assets are shared with the content store; a scene's every load installs them again.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/InstallerAsset.h"

namespace engine::di {

class SceneContext : public Component {
 public:
  std::vector<std::shared_ptr<InstallerAsset>> installerAssets;
};

}  // namespace engine::di
