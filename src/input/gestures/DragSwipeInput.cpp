/*
 * Turns a pointer drag into one diagonal swipe signal, then ignores the pointer for a short
 * freeze. Tick first asks Thaw whether the freeze is over, a press stores the start point, and
 * Drag measures from it and sets the freeze that Thaw later lifts. Construct has to run before
 * Initialize, which dereferences the bus.
 */
#include "input/gestures/DragSwipeInput.h"

#include <glm/geometric.hpp>

#include "framework/installers/SwipeInputInstaller.h"
#include "framework/signals/LevelSignals.h"

namespace Qorvex {

using Tervalo::Native::HapticNotificationType;

void DragSwipeInput::Construct(engine::signals::SignalBus& signalBus, HapticsManager& hapticsManager,
                               const GameSettings& gameSettings, engine::di::Container& container) {
  _signalBus = &signalBus;
  _hapticsManager = &hapticsManager;
  _gameSettings = &gameSettings;
  _world = &container.GetWorld();
  _input = &_world->Module<engine::Input>();
}

void DragSwipeInput::Initialize() {
  _canTakeInput = true;
  subscriptions_.Subscribe<LevelStartSignal, &DragSwipeInput::StartTakingInput>(*_signalBus, this);
  subscriptions_.Subscribe<LevelFailSignal, &DragSwipeInput::StopTakingInput>(*_signalBus, this);
  subscriptions_.Subscribe<LevelCompleteSignal, &DragSwipeInput::StopTakingInput>(*_signalBus, this);
}

void DragSwipeInput::Dispose() { subscriptions_.Clear(); }

SwipeDirection DragSwipeInput::DirectionOf(engine::Vector2 v) {
  const float length = glm::length(v);
  // A vector too short to normalise becomes zero instead of dividing by zero, fails the three
  // tests below and reports UpRight.
  const engine::Vector2 d = length > 0.00001f ? v / length : engine::Vector2(0.0f);
  if (d.x < 0.0f && d.y > 0.0f) return SwipeDirection::UpLeft;
  if (d.x < 0.0f && d.y < 0.0f) return SwipeDirection::DownLeft;
  if (d.x > 0.0f && d.y < 0.0f) return SwipeDirection::DownRight;
  return SwipeDirection::UpRight;
}

void DragSwipeInput::Tick() {
  if (!_input) return;
  const engine::Vector2 p = _input->PointerPosition();
  // Thaw is evaluated first, so a running freeze keeps counting down even while input is stopped.
  if (!Thaw(p) || !_canTakeInput) return;
  if (_input->PointerWentDown()) {
    _hapticsManager->PlayHapticNotification(HapticNotificationType::Success);
    _initTouchPosition = engine::Vector3(p.x, p.y, 0.0f);
    return;
  }
  if (_input->PointerHeld()) Drag(p);
}

bool DragSwipeInput::Thaw(engine::Vector2 p) {
  if (!_inputFrozen) return true;
  _currentFreezeTime += _world->GetTime().DeltaTime();
  if (_currentFreezeTime < _swipeFreezeTime) return false;
  // Travel made during the freeze is dropped; otherwise a finger still down could fire a second
  // swipe at once.
  _initTouchPosition = engine::Vector3(p.x, p.y, 0.0f);
  _currentFreezeTime = 0.0f;
  _inputFrozen = false;
  return true;
}

void DragSwipeInput::Drag(engine::Vector2 p) {
  const engine::Vector2 v = p - engine::Vector2(_initTouchPosition.x, _initTouchPosition.y);
  // Compares squared lengths: by default 10 × 1000 = 10000, so a drag of (60, 80) stays silent and
  // (60, 81), at 10161, fires.
  if (glm::dot(v, v) <= swipeTolerance * 1000.0f) return;
  _inputFrozen = true;
  _initTouchPosition = engine::Vector3(p.x, p.y, 0.0f);
  _signalBus->Fire(SwipeInputInstaller::SwipeGestureSignal{.SwipeDirection = DirectionOf(v)});
}

}  // namespace Qorvex
