#pragma once
// Qorvex::DragSwipeInput: recognises a swipe from a drag of the primary pointer and reports its
// diagonal direction as SwipeInputInstaller::SwipeGestureSignal. A plain object: bind it with
// BindInterfacesAndSelfTo<DragSwipeInput>().AsSingle() next to SwipeInputInstaller (which declares
// the signal); the container then runs its start-up, per-frame and teardown calls.
//
//   Initialize()  takes input at once and listens: LevelStartSignal → StartTakingInput,
//                 LevelFailSignal and LevelCompleteSignal → StopTakingInput
//   Tick()        with p the pointer position:
//     frozen      the freeze time grows by the frame time; once it reaches _swipeFreezeTime the
//                 drag restarts from p and the step goes on in this frame, otherwise it ends
//     not taking input, or not held: nothing
//     went down   a Success haptic; the drag starts from p
//     held        v = p − start; once |v|² > swipeTolerance × 1000 (so 100 pixels by default, that
//                 length itself not enough): freeze, restart from p, fire the direction of v
//   Dispose()     stops listening (tolerant: a handler already gone is no error)
// Directions: UpLeft (x < 0, y > 0), DownLeft (x < 0, y < 0), DownRight (x > 0, y < 0), UpRight
// otherwise, including lines along an axis (a drag straight to the left is UpRight).
//
// Injected: Construct(signal bus, HapticsManager, GameSettings, container); the container gives the
// world whose pointer and frame time it reads.
#include "engine/di/Container.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/math/Types.h"
#include "engine/pointer/Input.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/SignalSubscriptions.h"
#include "engine/ui/EventList.h"
#include "feedback/haptics/HapticsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/signals/SwipeDirection.h"

namespace Qorvex {

class DragSwipeInput : public engine::di::IInitializable,
                       public engine::di::ITickable,
                       public engine::di::IDisposable {
 public:
  float swipeTolerance = 10.0f;                         // thousands of squared pixels
  engine::ui::EventList<SwipeDirection> swipeRegister;  // for schemes built on this one; not raised here

  void Construct(engine::signals::SignalBus& signalBus, HapticsManager& hapticsManager,
                 const GameSettings& gameSettings, engine::di::Container& container);

  // The direction a drag of `v` pixels reports (the rule alone).
  static SwipeDirection DirectionOf(engine::Vector2 v);

  bool CanTakeInput() const { return _canTakeInput; }
  bool InputFrozen() const { return _inputFrozen; }

  void StartTakingInput() { _canTakeInput = true; }
  void StopTakingInput() { _canTakeInput = false; }

  void Initialize() override;
  void Tick() override;
  void Dispose() override;

 private:
  // False while the freeze after a swipe lasts.
  bool Thaw(engine::Vector2 p);
  void Drag(engine::Vector2 p);

  engine::signals::SignalBus* _signalBus = nullptr;
  HapticsManager* _hapticsManager = nullptr;
  bool _canTakeInput = false;
  bool _inputFrozen = false;
  engine::Vector3 _initTouchPosition{0.0f};
  float _swipeFreezeTime = 0.5f;  // seconds
  float _currentFreezeTime = 0.0f;
  const GameSettings* _gameSettings = nullptr;  // kept for schemes built on this one
  engine::World* _world = nullptr;
  engine::Input* _input = nullptr;
  engine::signals::SignalSubscriptions subscriptions_;
};

}  // namespace Qorvex
