#pragma once
// Qorvex::detail::SwerveInputCore: the per-frame pointer step that both swerve inputs share (the
// framework's Qorvex::SwerveInput and the runner's Qorvex::Runner::SwerveInput).
//
// Step(), once a frame, while taking input:
//   pointer went down  slideStartEvent, then OnTouchBegan(); the factor keeps its value; the press
//                      point becomes the previous position (so a touch's first frame moves nothing)
//   released           slideEndEvent; the factor becomes zero
//   not held           nothing (the previous position stays where it was)
//   held               factor = (previous − current) ÷ density per axis, each axis 0 unless its
//                      absolute value is above slideTolerance; the current position becomes the previous
// The densities are the screen size ÷ 1080 × 1920, read by StartTakingInput() (every level or run
// start re-reads them) and by Attach(), so a factor read before the first start is finite. An axis
// whose screen size is 0 (a minimised window) reports no movement instead of an infinite one.
// _moveFactor keeps the internal sign (previous minus current); readers negate it.
//
// Needs: Attach(input) before the first Step(); without it Step() does nothing.
#include "engine/math/Types.h"
#include "engine/pointer/Input.h"
#include "engine/ui/EventList.h"

namespace Qorvex::detail {

class SwerveInputCore {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  float slideTolerance = 0.0f;  // nothing sets it: any movement counts
  engine::ui::EventList<> slideStartEvent;
  engine::ui::EventList<> slideEndEvent;

  virtual ~SwerveInputCore() = default;

  void StartTakingInput();
  void StopTakingInput() { _canTakeInput = false; }
  bool CanTakeInput() const { return _canTakeInput; }
  float ScreenPixelDensityX() const { return _screenPixelDensityX; }
  float ScreenPixelDensityY() const { return _screenPixelDensityY; }

 protected:
  void Attach(engine::Input& input);
  void Step();
  // Right after slideStartEvent, in the frame a touch begins.
  virtual void OnTouchBegan() {}

  engine::Vector2 _moveFactor{0.0f};
  bool _canTakeInput = false;
  engine::Vector3 _previousTouchPosition{0.0f};
  float _screenPixelDensityX = 0.0f;
  float _screenPixelDensityY = 0.0f;

 private:
  void ReadScreen();
  float Displacement(float previous, float current, float density) const;

  engine::Input* _input = nullptr;
};

}  // namespace Qorvex::detail
