#pragma once
// Qorvex::Runner::RunnerSignals: the runner kit's records, nested in an otherwise empty class.
// RunnerInstaller declares them, none with a required subscriber: StartRun, BonusReached, StopRun.
namespace Qorvex::Runner {

class RunnerSignals {
 public:
  struct StartRunSignal {};
  struct BonusReachedSignal {};
  struct StopRunSignal {};
};

}  // namespace Qorvex::Runner
