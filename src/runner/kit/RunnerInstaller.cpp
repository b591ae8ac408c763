/*
 * Binds the player's swerve input and movement, then declares the run signals on the bus that
 * SignalBusInstaller returns for the same container. PathRunner and PlayerRunAnimationBase meet
 * only through those signals.
 */
#include "runner/kit/RunnerInstaller.h"

#include "engine/di/Container.h"
#include "framework/signals/RunnerSignals.h"
#include "framework/signals/SignalBusInstaller.h"
#include "input/runner/SwerveInput.h"
#include "input/runner/SwerveInputMovement.h"

namespace Qorvex::Runner {

void RunnerInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<SwerveInput>().AsSingle();
  // Transient because the answer depends on who asks: two characters with their own movement each
  // get the one above them.
  container.Bind<SwerveInputMovement>().FromComponentInParents(true).AsTransient();
  // The run animation reads the movement through its narrow view, found the same way.
  container.Bind<ISwerveSideMove>().FromComponentInParents(true).AsTransient();

  using engine::signals::SubscriberPolicy;
  engine::signals::SignalBus& bus = Qorvex::SignalBusInstaller::Install(container);
  // Optional lets PathRunner fire this signal in a scene where no run animation listens.
  bus.DeclareSignal<RunnerSignals::StartRunSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<RunnerSignals::BonusReachedSignal>(SubscriberPolicy::Optional);
  bus.DeclareSignal<RunnerSignals::StopRunSignal>(SubscriberPolicy::Optional);
}

}  // namespace Qorvex::Runner
