/*
 * Sorts each frame of the primary pointer into a press, a pull or a release and reports it twice:
 * through the matching event, then as a GameGestureSignal. Construct must come before Initialize,
 * which uses the stored bus unchecked. The point kept by Press stays the origin that Pull measures
 * from until the next press, so the factor covers the whole pull and not one frame's movement.
 */
#include "input/gestures/PullReleaseInput.h"

#include <glm/geometric.hpp>

#include "framework/signals/LevelSignals.h"

namespace Qorvex {

using Tervalo::Native::HapticNotificationType;

void PullReleaseInput::Construct(engine::signals::SignalBus& signalBus, HapticsManager& hapticsManager,
                                 float minDistance, engine::di::Container& container) {
  _signalBus = &signalBus;
  _hapticsManager = &hapticsManager;
  _minDistance = minDistance;
  _input = &container.GetWorld().Module<engine::Input>();
}

void PullReleaseInput::Initialize() {
  _canTakeInput = true;
  _signalBus->Subscribe<LevelStartSignal, &PullReleaseInput::StartTakingInput>(this);
  _signalBus->Subscribe<LevelFailSignal, &PullReleaseInput::StopTakingInput>(this);
  _signalBus->Subscribe<LevelCompleteSignal, &PullReleaseInput::StopTakingInput>(this);
}

void PullReleaseInput::Dispose() {
  _signalBus->Unsubscribe<LevelStartSignal, &PullReleaseInput::StartTakingInput>(this);
  _signalBus->Unsubscribe<LevelFailSignal, &PullReleaseInput::StopTakingInput>(this);
  _signalBus->Unsubscribe<LevelCompleteSignal, &PullReleaseInput::StopTakingInput>(this);
}

void PullReleaseInput::StartTakingInput() {
  _canTakeInput = true;
  _levelStarted = true;
}

void PullReleaseInput::Tick() {
  if (!_canTakeInput || !_input) return;
  const engine::Vector2 p = _input->PointerPosition();
  GestureType gesture = GestureType::None;
  if (_input->PointerWentDown()) {
    Press(p);
    gesture = GestureType::Cursor;
  } else if (_input->PointerHeld()) {
    // A pull that is too short leaves before the signal, so a pointer held near its press point
    // sends nothing.
    if (!Pull(p)) return;
    gesture = GestureType::Cursor;
  } else if (_input->PointerWentUp()) {
    // The gesture stays None here, which is how a signal listener tells a release from a press or
    // pull.
    Release(p);
  } else {
    return;
  }
  _signalBus->Fire(
      GameGestureSignal{.GestureType = gesture, .ScreenPosition = engine::Vector3(p.x, p.y, 0.0f)});
}

void PullReleaseInput::Press(engine::Vector2 p) {
  if (!_levelStarted) {
    // The subscription above sets the flag too; setting it here keeps a second press from starting
    // the level again even if nobody listened.
    _signalBus->Fire<LevelStartSignal>();
    _levelStarted = true;
  }
  _hapticsManager->PlayHapticNotification(HapticNotificationType::Success);
  _previousTouchPosition = engine::Vector3(p.x, p.y, 0.0f);
  PullStartEvent.Invoke(p);
}

bool PullReleaseInput::Pull(engine::Vector2 p) {
  // Stored before the length test, so MoveFactor() also shows pulls too short to report. Pressed
  // at (500, 300) and now at (500, 260), the factor is (0, 40) and MoveFactor() gives (0, −40).
  _moveFactor = engine::Vector2(_previousTouchPosition.x - p.x, _previousTouchPosition.y - p.y);
  // A pull of exactly _minDistance is reported.
  if (glm::length(_moveFactor) < _minDistance) return false;
  PullingEvent.Invoke(p, _moveFactor);
  return true;
}

void PullReleaseInput::Release(engine::Vector2 p) {
  ReleaseEvent.Invoke(p);
  // Cleared after the event, so listeners of ReleaseEvent can still read the final pull from
  // MoveFactor().
  _moveFactor = engine::Vector2(0.0f);
}

}  // namespace Qorvex
