/*
 * Registers the pull-release gesture and its minimum pull distance with the container.
 */
#include "input/gestures/PullReleaseInputInstaller.h"

#include "engine/di/Container.h"
#include "input/gestures/PullReleaseInput.h"

namespace Qorvex {

void PullReleaseInputInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<PullReleaseInput>().AsSingle();
  // The condition keeps this bare float from reaching other classes that take a float.
  container.BindInstance(float{minDistance}).WhenInjectedInto<PullReleaseInput>();
}

}  // namespace Qorvex
