#pragma once
// Qorvex::ISwerveInput: what steering components read from a swerve input.
//   MoveFactor()  the finger's displacement over the last frame, in pixels of a 1080 × 1920 reference
//                 screen: +x when it moved right, +y when it moved up; zero once it is lifted
#include "engine/math/Types.h"

namespace Qorvex {

class ISwerveInput {
 public:
  virtual ~ISwerveInput() = default;
  virtual engine::Vector2 MoveFactor() const = 0;
};

}  // namespace Qorvex
