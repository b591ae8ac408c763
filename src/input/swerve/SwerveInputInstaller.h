#pragma once
// Qorvex::SwerveInputInstaller: the installer asset of the framework's swerve steering. Binds
// SwerveInput as a single instance under ISwerveInput, the container's lifecycle calls and its own
// type. It belongs in the project container, after GameInstaller (which gives the bus, the level
// records and the HapticsManager that SwerveInput is injected with).
#include "engine/di/InstallerAsset.h"

namespace Qorvex {

class SwerveInputInstaller : public engine::di::InstallerAsset {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Qorvex
