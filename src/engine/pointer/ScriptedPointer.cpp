/*
 * Queues pointer steps and plays them into a state that persists between samples. Press, MoveTo,
 * Release and Tap only append to the queue. Sample walks it from the front, erasing each step it
 * applies.
 */
#include "engine/pointer/ScriptedPointer.h"

namespace engine {

void ScriptedPointer::Press(Vector2 position, PointerWhen when) {
  steps_.push_back({Action::Press, position, when});
}

void ScriptedPointer::MoveTo(Vector2 position, PointerWhen when) {
  steps_.push_back({Action::Move, position, when});
}

void ScriptedPointer::Release(PointerWhen when) { steps_.push_back({Action::Release, {}, when}); }

void ScriptedPointer::Tap(Vector2 position, std::int64_t frame) {
  Press(position, PointerWhen::AtFrame(frame));
  Release(PointerWhen::AtFrame(frame + 1));
}

PointerSample ScriptedPointer::Sample(const Time& time) {
  bool flipped = false;
  auto it = steps_.begin();
  while (it != steps_.end()) {
    // A step that is not due does not hold back later ones: a move set for frame 3 applies before
    // a press queued earlier for frame 9.
    if (!IsDue(it->when, time)) {
      ++it;
      continue;
    }
    if (FlipsHeld(*it)) {
      if (flipped) break;  // a second change in one sample would hide the first
      flipped = true;
    }
    Apply(*it);
    // Erasing yields the step that followed, so this path needs no increment.
    it = steps_.erase(it);
  }
  return state_;
}

bool ScriptedPointer::IsDue(const PointerWhen& when, const Time& time) {
  switch (when.kind) {
    case PointerWhen::Kind::NextFrame:
      return true;
    case PointerWhen::Kind::Frame:
      return time.FrameCount() >= when.frame;
    // Frame times summed in floats drift below the exact sum; a tenth of a millisecond absorbs it.
    case PointerWhen::Kind::Time:
      // For a step at 0.5 seconds, a clock reading 0.49995 already counts as due.
      return time.UnscaledTime() + 1e-4 >= when.seconds;
  }
  return true;
}

// A press while held, or a release while up, does not use up the sample's one change.
bool ScriptedPointer::FlipsHeld(const Step& step) const {
  return (step.action == Action::Press && !state_.held) || (step.action == Action::Release && state_.held);
}

void ScriptedPointer::Apply(const Step& step) {
  switch (step.action) {
    case Action::Press:
      state_.held = true;
      state_.position = step.position;
      break;
    case Action::Move:
      state_.position = step.position;
      break;
    case Action::Release:
      state_.held = false;
      break;
  }
}

}  // namespace engine
