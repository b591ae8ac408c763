#include "runner/kit/RunnerInstaller.h"

#include "engine/di/Container.h"
#include "framework/signals/RunnerSignals.h"
#include "framework/signals/SignalBusInstaller.h"
#include "runner/kit/ISwerveSideMove.h"

namespace Qorvex::Runner {

void RunnerInstaller::InstallBindings(engine::di::Container& container) {
  // SEAM (input area): container.BindInterfacesAndSelfTo<SwerveInput>().AsSingle();
  // SEAM (input area): container.Bind<SwerveInputMovement>().FromComponentInParents(true).AsTransient();
  // replaces the stand-in below.
  container.Bind<ISwerveSideMove>().FromComponentInParents(true).AsTransient();

  using engine::signals::SubscriberPolicy;
  engine::signals::SignalBus& bus = Qorvex::SignalBusInstaller::Install(container);
  bus.DeclareSignal<RunnerSignals::StartRunSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<RunnerSignals::BonusReachedSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<RunnerSignals::StopRunSignal>(SubscriberPolicy::Optional);
}

}  // namespace Qorvex::Runner
