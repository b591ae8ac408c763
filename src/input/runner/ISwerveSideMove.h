#pragma once
// Qorvex::Runner::ISwerveSideMove: what the run animation reads of the runner's swerve movement:
// SideMove(), the sideways distance it applied in the last frame. SwerveInputMovement implements
// it; the run animation takes this narrow view so it can be driven by anything that steers.
namespace Qorvex::Runner {

class ISwerveSideMove {
 public:
  virtual ~ISwerveSideMove() = default;
  virtual float SideMove() const = 0;
};

}  // namespace Qorvex::Runner
