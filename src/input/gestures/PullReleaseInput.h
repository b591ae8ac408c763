#pragma once
// Qorvex::PullReleaseInput: a slingshot-style gesture (press, pull, release) over the primary
// pointer, a plain object that PullReleaseInputInstaller binds as a single instance.
//
//   Initialize()  takes input at once and listens: LevelStartSignal → StartTakingInput (also marks
//                 the level as started), LevelFailSignal and LevelCompleteSignal → StopTakingInput
//   Tick()        while taking input, with p the pointer position:
//     went down   the first press of the container's life fires LevelStartSignal; then a Success
//                 haptic, the press point is kept, PullStartEvent(p), gesture Cursor
//     held        _moveFactor = press − p; under _minDistance pixels: nothing more this frame;
//                 else PullingEvent(p, press − p), gesture Cursor
//     went up     ReleaseEvent(p), _moveFactor = zero, gesture None
//     otherwise   nothing
//     and then GameGestureSignal with the gesture and ScreenPosition p
//   Dispose()     stops listening
//
// Injected: Construct(signal bus, HapticsManager, minDistance, container); the container gives the
// world whose pointer it reads. The bus must have the level records declared (GameInstaller does).
#include "engine/di/Container.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/math/Types.h"
#include "engine/pointer/Input.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/EventList.h"
#include "feedback/haptics/HapticsManager.h"

namespace Qorvex {

class PullReleaseInput : public engine::di::IInitializable,
                         public engine::di::ITickable,
                         public engine::di::IDisposable {
 public:
  engine::ui::EventList<engine::Vector2> PullStartEvent;                 // the press position
  engine::ui::EventList<engine::Vector2, engine::Vector2> PullingEvent;  // position, press − position
  engine::ui::EventList<engine::Vector2> ReleaseEvent;                   // the release position

  void Construct(engine::signals::SignalBus& signalBus, HapticsManager& hapticsManager, float minDistance,
                 engine::di::Container& container);

  // From the press point to the pointer; zero after a release.
  engine::Vector2 MoveFactor() const { return -_moveFactor; }
  float MinDistance() const { return _minDistance; }
  bool CanTakeInput() const { return _canTakeInput; }
  bool LevelStarted() const { return _levelStarted; }

  void StartTakingInput();
  void StopTakingInput() { _canTakeInput = false; }

  void Initialize() override;
  void Tick() override;
  void Dispose() override;

 private:
  void Press(engine::Vector2 p);
  // False while the pull is shorter than _minDistance: nothing is reported that frame.
  bool Pull(engine::Vector2 p);
  void Release(engine::Vector2 p);

  float _minDistance = 1.0f;
  engine::Vector2 _moveFactor{0.0f};
  engine::signals::SignalBus* _signalBus = nullptr;
  HapticsManager* _hapticsManager = nullptr;
  bool _canTakeInput = false;
  engine::Vector3 _previousTouchPosition{0.0f};
  bool _pullStarted = false;  // kept for derived schemes; this one never sets it
  bool _levelStarted = false;
  engine::Input* _input = nullptr;
};

}  // namespace Qorvex
