#pragma once
// Qorvex::Runner::RunnerInstaller: the installer asset of a kit level. Its bindings, in order:
//   1. the runner SwerveInput, single, under its interfaces and its own type   (input area; seam)
//   2. the runner SwerveInputMovement, a new lookup each time, from the requesting object or its
//      parents, inactive included                                              (input area; seam)
//   3. StartRunSignal, BonusReachedSignal and StopRunSignal on the container's bus, none with a
//      required subscriber
// Until the runner swerve family is merged, step 1 is left out and step 2 binds the stand-in
// ISwerveSideMove with the same lookup, so the run animation is injected the way it will be.
#include "engine/di/InstallerAsset.h"

namespace Qorvex::Runner {

class RunnerInstaller : public engine::di::InstallerAsset {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Qorvex::Runner
