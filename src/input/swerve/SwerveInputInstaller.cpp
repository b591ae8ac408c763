/*
 * Registers the framework's swerve input as one shared instance, reachable by interface or by its
 * own type.
 */
#include "input/swerve/SwerveInputInstaller.h"

#include "engine/di/Container.h"
#include "input/swerve/SwerveInput.h"

namespace Qorvex {

void SwerveInputInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<SwerveInput>().AsSingle();
}

}  // namespace Qorvex
