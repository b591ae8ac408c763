#pragma once
// engine::SdlPointer: the desktop's primary pointer from SDL window events: the left mouse button,
// or the first finger down (a second finger is ignored until the first lifts). Positions are in
// drawable pixels with the origin at the bottom left (window coordinates are flipped and scaled to
// the drawable size, so a HiDPI window reports real pixels); fingers arrive normalised and are
// scaled the same way. Mouse events that SDL synthesises from touches are ignored, so one touch is
// one press.
// A quick click (down and up between two samples) is latched: the next sample reports it held,
// the one after released, so the game sees the press. The loop feeds every event to HandleEvent
// before the world's step samples the pointer.
#include <SDL.h>

#include "engine/pointer/PointerSource.h"

namespace engine {

class SdlPointer final : public PointerSource {
 public:
  // The window's size (in SDL's window coordinates) and its drawable size in pixels.
  void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  void HandleEvent(const SDL_Event& event);
  PointerSample Sample(const Time& time) override;

  // Fingers on the screen now (the debug panel's three-finger press).
  int FingerCount() const { return fingers_; }

 private:
  Vector2 FromWindow(float x, float y) const;
  void Press(Vector2 position);
  void Release(Vector2 position);

  int windowWidth_ = 1, windowHeight_ = 1;
  int pixelWidth_ = 1, pixelHeight_ = 1;
  bool held_ = false;
  bool pressedSinceSample_ = false;
  Vector2 position_{0.0f};
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
  int fingers_ = 0;
};

}  // namespace engine
