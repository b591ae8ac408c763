#pragma once
// Qorvex::SwerveInput: the framework's swerve input, a plain object that SwerveInputInstaller binds
// as a single instance (ISwerveInput, the container's start-up, per-frame and teardown calls, and
// its own type). The pointer step is SwerveInputCore's; the first frame of a touch also plays a
// selection haptic.
//
//   Initialize()  takes input at once and listens: LevelStartSignal → StartTakingInput (re-reads the
//                 screen), LevelFailSignal and LevelCompleteSignal → StopTakingInput
//   Tick()        the pointer step
//   Dispose()     stops listening
//
// Injected: Construct(signal bus, HapticsManager, container); the container gives the world whose
// pointer it reads. The bus must have the level records declared (GameInstaller does).
#include "engine/di/Container.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/signals/SignalBus.h"
#include "feedback/haptics/HapticsManager.h"
#include "input/swerve/ISwerveInput.h"
#include "input/swerve/SwerveInputCore.h"

namespace Qorvex {

class SwerveInput : public detail::SwerveInputCore,
                    public ISwerveInput,
                    public engine::di::IInitializable,
                    public engine::di::ITickable,
                    public engine::di::IDisposable {
 public:
  using Interfaces = engine::di::Interfaces<ISwerveInput>;

  void Construct(engine::signals::SignalBus& signalBus, HapticsManager& hapticsManager,
                 engine::di::Container& container);

  engine::Vector2 MoveFactor() const override { return -_moveFactor; }

  void Initialize() override;
  void Tick() override { Step(); }
  void Dispose() override;

 protected:
  void OnTouchBegan() override { _hapticsManager->PlayHapticSelection(); }

 private:
  engine::signals::SignalBus* _signalBus = nullptr;
  HapticsManager* _hapticsManager = nullptr;
};

}  // namespace Qorvex
