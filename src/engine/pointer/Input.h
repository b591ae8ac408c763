#pragma once
// engine::Input: the primary pointer and the screen, for one World (world.Module<Input>()).
// The pointer is sampled from its source once a frame, in the frame's Input phase (before any
// Start or Update), so within one frame every reader sees the same state:
//   PointerWentDown()  held now, not held at the previous sample: true for exactly the frame of a press
//   PointerHeld()      held now
//   PointerWentUp()    not held now, held at the previous sample: true for exactly the frame of a release
//   PointerPosition()  pixels, origin at the bottom left, y up; kept where it was last seen
// With no source the pointer is never held. Replacing the source mid-press reads as a release when
// the new source is not held. The screen (size in pixels, dpi) is set by the front-end; headless
// runs keep ScreenInfo's phone-sized default.
// Recording: StartRecording() appends every later sample to a PointerRecording that StopRecording()
// hands over; PlayBack() feeds one back (its screen becomes the screen).
#include <memory>
#include <utility>

#include "engine/core/World.h"
#include "engine/pointer/PointerRecording.h"
#include "engine/pointer/PointerSource.h"
#include "engine/pointer/ReplayPointer.h"
#include "engine/pointer/ScreenInfo.h"

namespace engine {

class Input : public WorldModule {
 public:
  explicit Input(World& world);

  void SetSource(std::unique_ptr<PointerSource> source) { source_ = std::move(source); }
  PointerSource* Source() const { return source_.get(); }
  // Makes a source of type S, installs it and returns it for scripting.
  template <class S, class... Args>
  S& UseSource(Args&&... args) {
    auto owned = std::make_unique<S>(std::forward<Args>(args)...);
    S& source = *owned;
    source_ = std::move(owned);
    return source;
  }

  bool PointerWentDown() const { return current_.held && !previous_.held; }
  bool PointerHeld() const { return current_.held; }
  bool PointerWentUp() const { return !current_.held && previous_.held; }
  Vector2 PointerPosition() const { return current_.position; }

  const ScreenInfo& Screen() const { return screen_; }
  void SetScreen(const ScreenInfo& screen) { screen_ = screen; }
  int ScreenWidth() const { return screen_.width; }
  int ScreenHeight() const { return screen_.height; }
  float Dpi() const { return screen_.dpi; }

  void StartRecording();
  bool IsRecording() const { return recording_ != nullptr; }
  // Throws std::logic_error when no recording was started.
  PointerRecording StopRecording();
  ReplayPointer& PlayBack(PointerRecording recording);

 private:
  void SamplePointer();

  World& world_;
  std::unique_ptr<PointerSource> source_;
  PointerSample previous_;
  PointerSample current_;
  ScreenInfo screen_;
  std::unique_ptr<PointerRecording> recording_;
};

}  // namespace engine
