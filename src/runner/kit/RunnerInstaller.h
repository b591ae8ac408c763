#pragma once
// Qorvex::Runner::RunnerInstaller: the installer asset of a kit level. Its bindings, in order:
//   1. the runner SwerveInput, single, under its interfaces and its own type
//   2. the runner SwerveInputMovement, a new lookup each time, from the requesting object or its
//      parents, inactive included (also under ISwerveSideMove, the view the run animation reads)
//   3. StartRunSignal, BonusReachedSignal and StopRunSignal on the container's bus, none with a
//      required subscriber
#include "engine/di/InstallerAsset.h"

namespace Qorvex::Runner {

class RunnerInstaller : public engine::di::InstallerAsset {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Qorvex::Runner
