#pragma once
// Qorvex::Runner::SwerveInput: the runner kit's swerve input, a plain object that the runner
// installer binds as a single instance in the level scene's container. The pointer step is
// SwerveInputCore's, with no haptic.
//
//   Initialize()  takes input at once and listens: StartRunSignal → StartTakingInput (re-reads the
//                 screen), StopRunSignal → StopTakingInput
//   Tick()        the pointer step
//   Dispose()     stops listening
//
// It is not an ISwerveInput: the framework's steering components keep reading the framework's input
// even in a runner scene, and the runner's movement takes this type by name.
// Injected: Construct(signal bus, container); the container gives the world whose pointer it reads.
// The bus must have the runner records declared (the runner installer does).
#include "engine/di/Container.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/signals/SignalBus.h"
#include "input/swerve/SwerveInputCore.h"

namespace Qorvex::Runner {

class SwerveInput : public Qorvex::detail::SwerveInputCore,
                    public engine::di::IInitializable,
                    public engine::di::ITickable,
                    public engine::di::IDisposable {
 public:
  void Construct(engine::signals::SignalBus& signalBus, engine::di::Container& container);

  // Reference pixels per frame: +x right, +y up.
  engine::Vector2 MoveFactor() const { return -_moveFactor; }

  void Initialize() override;
  void Tick() override { Step(); }
  void Dispose() override;

 private:
  engine::signals::SignalBus* _signalBus = nullptr;
};

}  // namespace Qorvex::Runner
