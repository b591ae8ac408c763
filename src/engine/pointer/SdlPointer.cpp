/*
 * Reduces SDL mouse and touch events to one held flag and one position. HandleEvent updates them
 * as events arrive; Sample reads them and clears the press latch. While a finger is tracked, mouse
 * events are ignored until it lifts. SetWindowSize supplies the scale, so it has to run before the
 * first event and again whenever either size changes.
 */
#include "engine/pointer/SdlPointer.h"

#include <algorithm>

namespace engine {

void SdlPointer::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  // At least 1, so that FromWindow cannot divide by zero when a size is reported as zero.
  windowWidth_ = std::max(1, windowWidth);
  windowHeight_ = std::max(1, windowHeight);
  pixelWidth_ = std::max(1, pixelWidth);
  pixelHeight_ = std::max(1, pixelHeight);
}

Vector2 SdlPointer::FromWindow(float x, float y) const {
  const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
  // With an 800 by 600 window and a 1600 by 1200 drawable, (100, 50) becomes (200, 1100).
  return {x * sx, static_cast<float>(pixelHeight_) - y * sy};
}

void SdlPointer::Press(Vector2 position) {
  held_ = true;
  pressedSinceSample_ = true;
  position_ = position;
}

void SdlPointer::Release(Vector2 position) {
  // The latch set by Press is left alone here; clearing it would lose a click that ends before the
  // next sample.
  held_ = false;
  position_ = position;
}

void SdlPointer::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !fingerDown_)
        Press(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !fingerDown_)
        Release(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && !fingerDown_)
        position_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_FINGERDOWN:
      ++fingers_;
      // A touch that lands while the mouse button is held is counted but not tracked, so it cannot
      // take over that press.
      if (!fingerDown_ && !held_) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        // Fingers arrive as fractions of the window, so they are turned into window coordinates
        // first and then share the mouse's conversion.
        Press(FromWindow(e.tfinger.x * static_cast<float>(windowWidth_),
                         e.tfinger.y * static_cast<float>(windowHeight_)));
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_)
        position_ = FromWindow(e.tfinger.x * static_cast<float>(windowWidth_),
                               e.tfinger.y * static_cast<float>(windowHeight_));
      break;
    case SDL_FINGERUP:
      // Stops at zero, so a finger lifted without a counted touch cannot make the count negative.
      fingers_ = std::max(0, fingers_ - 1);
      if (fingerDown_ && e.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        Release(FromWindow(e.tfinger.x * static_cast<float>(windowWidth_),
                           e.tfinger.y * static_cast<float>(windowHeight_)));
      }
      break;
    default:
      break;
  }
}

PointerSample SdlPointer::Sample(const Time&) {
  // A press that was released again before this sample still counts as held once.
  const bool held = held_ || pressedSinceSample_;
  pressedSinceSample_ = false;
  return {held, position_};
}

}  // namespace engine
