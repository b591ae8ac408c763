/*
 * Shifts the current pointer sample into the previous one and takes a new one each Input phase,
 * appending it to the recording while one is running.
 */
#include "engine/pointer/Input.h"

#include <stdexcept>

namespace engine {

Input::Input(World& world) : world_(world) {
  world_.AddPhaseHook(FramePhase::Input, [this] { SamplePointer(); });
}

void Input::SamplePointer() {
  previous_ = current_;
  if (source_) {
    current_ = source_->Sample(world_.GetTime());
  } else {
    current_.held = false;
  }
  if (recording_) recording_->frames.push_back(current_);
}

void Input::StartRecording() {
  // Starting again while a recording runs discards the frames gathered so far.
  recording_ = std::make_unique<PointerRecording>();
  recording_->screen = screen_;
}

PointerRecording Input::StopRecording() {
  if (!recording_)
    throw std::logic_error("Input::StopRecording without StartRecording(); start a recording first");
  // Moved out before the reset destroys it; IsRecording() is false afterwards.
  PointerRecording done = std::move(*recording_);
  recording_.reset();
  return done;
}

ReplayPointer& Input::PlayBack(PointerRecording recording) {
  screen_ = recording.screen;
  return UseSource<ReplayPointer>(std::move(recording));
}

}  // namespace engine
