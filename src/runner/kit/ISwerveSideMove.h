#pragma once
// Qorvex::Runner::ISwerveSideMove: what the run animation reads of the runner's swerve movement:
// SideMove(), the sideways distance it applied in the last frame.
//
// Stand-in: the runner swerve family (SwerveInput, SwerveInputMovement) is built in the input area.
// Until it is merged, RunnerInstaller binds this interface where the movement's binding goes (from
// the requesting object or its parents, inactive included, a new lookup each time), and
// PlayerRunAnimationBase takes it as its _swerveMovement. Once the movement exists, bind it there
// and let the animation take it directly; this header then goes.
namespace Qorvex::Runner {

class ISwerveSideMove {
 public:
  virtual ~ISwerveSideMove() = default;
  virtual float SideMove() const = 0;
};

}  // namespace Qorvex::Runner
