/*
 * Turns pointer positions into a per-frame displacement that does not depend on screen resolution.
 * Attach supplies the pointer and the first screen size, and Step compares each held position with
 * the one stored the frame before.
 */
#include "input/swerve/SwerveInputCore.h"

#include <cmath>

namespace Qorvex::detail {

void SwerveInputCore::Attach(engine::Input& input) {
  _input = &input;
  ReadScreen();
}

void SwerveInputCore::StartTakingInput() {
  ReadScreen();
  _canTakeInput = true;
}

void SwerveInputCore::ReadScreen() {
  if (!_input) return;
  _screenPixelDensityX = static_cast<float>(_input->ScreenWidth()) / kReferenceWidth;
  _screenPixelDensityY = static_cast<float>(_input->ScreenHeight()) / kReferenceHeight;
}

float SwerveInputCore::Displacement(float previous, float current, float density) const {
  if (!(density > 0.0f)) return 0.0f;
  // On a screen 540 wide the density is 0.5, so a finger going from 100 to 110 gives (100 − 110) ÷
  // 0.5 = −20, which readers negate to +20.
  const float d = (previous - current) / density;
  return std::abs(d) > slideTolerance ? d : 0.0f;
}

void SwerveInputCore::Step() {
  if (!_canTakeInput || !_input) return;
  const engine::Vector2 p = _input->PointerPosition();
  if (_input->PointerWentDown()) {
    slideStartEvent.Invoke();
    OnTouchBegan();
  } else if (!_input->PointerHeld()) {
    if (_input->PointerWentUp()) {
      slideEndEvent.Invoke();
      // Zeroed after the event, so listeners of slideEndEvent can still read the last factor.
      _moveFactor = engine::Vector2(0.0f);
    }
    return;
  } else {
    _moveFactor.x = Displacement(_previousTouchPosition.x, p.x, _screenPixelDensityX);
    _moveFactor.y = Displacement(_previousTouchPosition.y, p.y, _screenPixelDensityY);
  }
  _previousTouchPosition = engine::Vector3(p.x, p.y, 0.0f);
}

}  // namespace Qorvex::detail
