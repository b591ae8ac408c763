#pragma once
// Qorvex::PullReleaseInputInstaller: the installer asset of the pull-release gesture. Binds
// PullReleaseInput as a single instance (the container's lifecycle calls and its own type) and
// minDistance for PullReleaseInput alone. Needs the bus with the level records and a HapticsManager
// from this container or a parent (GameInstaller gives both).
#include "engine/di/InstallerAsset.h"

namespace Qorvex {

class PullReleaseInputInstaller : public engine::di::InstallerAsset {
 public:
  float minDistance = 1.0f;  // screen pixels a pull must reach to be reported

  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Qorvex
